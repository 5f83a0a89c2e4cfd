// An enumerator built from a pattern: the groups of consecutive items with an equal key, each
// summed up by a procedure that a derived class runs over the group's items.
#pragma once

#include "enumproc/enumerator.hpp"

#include <concepts>
#include <utility>

namespace enumproc {

// One group: the key its items share and what the derived class's summary made of them.
template <typename Key, typename Value>
struct Group {
    Key key{};
    Value value{};
};

// Walks a source enumerator of Items and yields one Group per run of consecutive items with
// an equal key (key(e) == key(f)): a key that comes back after another is a new group. A
// derived class supplies key, and summary, which runs a pattern (a Summation, a Counting, a
// MaxSearch ...) over an enumerator of the group's items and returns its result.
//
// It walks the source once, in order, and never stands more than one item past the group it
// yields: to know that a group has ended it must see the first item of the next one, so while
// it yields a group the source stands on the item after that group (or past the end). Each
// source position is asked end() once, and, when not at the end, current() once for its key;
// summary's pattern asks current() as its loop does.
//
// summary may stop early (a LinSearch stops at the deciding item): the rest of the group is
// stepped over before the group is yielded, so the next group starts where it should. The
// group's items can be walked once: first() on them stands on the group's first item
// (or, called again, where the walk stands), and past the group's last item end() is true.
//
// The protocol is the source's: first() calls the source's first() and reads the first
// group, so a second first() does what the source's does (an IntervalEnumerator or an
// ArrayEnumerator starts over; a StreamEnumerator goes on from the next line). next() reads
// the next group; the next() after the last group sets end(). Errors
// of the source and of summary leave first() and next() as they are thrown, and end the
// walk: end() is true, a next() after it leaves it so, and current() is still the last group
// read whole (never one read part-way). first() starts over as the source's first() does.
//
// It does not own the source: the caller keeps it alive while the groups are walked. Key and
// Value are default-constructible and copyable, Key comparable with ==.
template <typename Item, typename Key, typename Value>
requires std::equality_comparable<Key>
class GroupEnumerator : public Enumerator<Group<Key, Value>> {
protected:
    // The key of an item; called once for each item of the source.
    [[nodiscard]] virtual Key key(const Item& e) const = 0;
    // The summary of one group, by a pattern run over items (attach it, run, return the
    // result); called once per group, in order, with the group's key. items is valid during
    // the call only.
    [[nodiscard]] virtual Value summary(const Key& groupKey, Enumerator<Item>& items) const = 0;

public:
    explicit GroupEnumerator(Enumerator<Item>& source) : _source(&source), _items(*this) {}

    // Starts the source over (as its first() does) and reads the first group.
    void first() override
    {
        _source->first();
        look();
        readGroup();
    }
    // Reads the group after the current one; after the end, or an error, stays at the end.
    void next() override
    {
        if (!_end) {
            readGroup();
        }
    }
    [[nodiscard]] bool end() const override { return _end; }
    [[nodiscard]] Group<Key, Value> current() const override { return _group; }

private:
    // The items of the current group, over the source itself.
    class Items final : public Enumerator<Item> {
    public:
        explicit Items(GroupEnumerator& groups) : _groups(&groups) {}
        // It refers to the group enumerator that holds it, so neither is copied or moved.
        Items(const Items&) = delete;
        Items& operator=(const Items&) = delete;
        Items(Items&&) = delete;
        Items& operator=(Items&&) = delete;
        ~Items() override = default;
        // The source already stands on the group's first item.
        void first() override {}
        void next() override
        {
            if (_groups->_inGroup) {
                _groups->step();
            }
        }
        [[nodiscard]] bool end() const override { return !_groups->_inGroup; }
        [[nodiscard]] Item current() const override { return _groups->_source->current(); }

    private:
        GroupEnumerator* _groups;
    };

    // Notes where the source stands: at its end, or on an item and its key.
    void look()
    {
        _sourceEnd = _source->end();
        if (!_sourceEnd) {
            _itemKey = key(_source->current());
        }
    }

    // One item further in the source; _inGroup tells whether the item still has the group's key.
    void step()
    {
        _source->next();
        look();
        _inGroup = !_sourceEnd && _itemKey == _readKey;
    }

    // The source stands on the first item of a group, or past its end. The walk is at its end
    // until the group is read whole, so that an error of summary or of the source ends it.
    void readGroup()
    {
        _end = true;
        if (_sourceEnd) {
            return;
        }
        _readKey = _itemKey;
        _inGroup = true;
        Value value = summary(_readKey, _items);
        while (_inGroup) {
            step();
        }
        _group = {_readKey, std::move(value)};
        _end = false;
    }

    // The source; never null, never owned.
    Enumerator<Item>* _source;
    Items _items;
    // The last group read whole; yielded while end() is false after first().
    Group<Key, Value> _group{};
    // The key of the group being read.
    Key _readKey{};
    // Whether the source stands past its end, and otherwise its item's key.
    bool _sourceEnd{true};
    Key _itemKey{};
    // Whether the source's item belongs to the group being read.
    bool _inGroup{false};
    bool _end{true};
};

} // namespace enumproc
