// An enumerator built from a pattern: the groups of consecutive items with an equal key, each
// summed up by a procedure that a derived class runs over the group's items.
#pragma once

#include "enumproc/dynamictype.hpp"
#include "enumproc/enumerator.hpp"

#include <concepts>
#include <type_traits>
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
//
// Derived, when given, is the class that derives from it, and Source the class the source is
// reached as (a class derived from Enumerator<Item>; the source may be of a class derived
// from it). Both walk as the plain form does; a final Derived and the source's class are what
// let g++ and clang++ inline the whole walk of the items into the caller's loop (guard
// perf.userProgram.groupTotalsInlined; docs/performance.md, Every build a user has).
template <typename Item, typename Key, typename Value, typename Derived = void,
          typename Source = Enumerator<Item>>
requires std::equality_comparable<Key> && std::derived_from<Source, Enumerator<Item>>
// Its destructor is virtual, as Enumerator's: the check does not see it through the base.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor)
class GroupEnumerator : public Enumerator<Group<Key, Value>> {
public:
    class Items;

protected:
    // The key of an item; called once for each item of the source.
    [[nodiscard]] virtual Key key(const Item& e) const = 0;
    // The summary of one group, by a pattern run over items (attach it, run, return the
    // result); called once per group, in order, with the group's key. items is valid during
    // the call only.
    [[nodiscard]] virtual Value summary(const Key& groupKey, Items& items) const = 0;

public:
    explicit GroupEnumerator(Source& source) : _source(&source) {}
    // Two group enumerators over one source would step it in turn, each past the other's items.
    GroupEnumerator(const GroupEnumerator&) = delete;
    GroupEnumerator& operator=(const GroupEnumerator&) = delete;
    GroupEnumerator(GroupEnumerator&&) = delete;
    GroupEnumerator& operator=(GroupEnumerator&&) = delete;
    ~GroupEnumerator() override = default;

    // Starts the source over (as its first() does) and reads the first group. Flattened, so
    // that summary's walk of the items lands in the caller's loop
    // (perf.userProgram.groupTotalsInlined).
    [[gnu::always_inline, gnu::flatten]] void first() override
    {
        // Ended until the first group is read whole: an error of the source's first() or of
        // the first item's key ends a second walk too, not only a first.
        _end = true;
        _sourceType = detail::DynamicType<Enumerator<Item>>(*_source);
        const Marks marks(*this);
        _source->first();
        look(marks);
        readGroup(marks);
    }
    // Reads the group after the current one; after the end, or an error, stays at the end.
    [[gnu::always_inline, gnu::flatten]] void next() override
    {
        if (!_end) {
            readGroup(Marks(*this));
        }
    }
    [[nodiscard, gnu::always_inline]] bool end() const override { return _end; }
    [[nodiscard, gnu::always_inline]] Group<Key, Value> current() const override { return _group; }

private:
    // The classes of this object and of the source, stated before each of their calls in the
    // walk (dynamictype.hpp): the source's as first() found it, which the caller's loop cannot
    // know of itself.
    struct Marks {
        [[gnu::always_inline]] explicit Marks(const GroupEnumerator& groups)
            : self(groups), source(groups._sourceType)
        {
        }
        detail::DynamicType<Enumerator<Group<Key, Value>>> self;
        detail::DynamicType<Enumerator<Item>> source;
    };

public:
    // The items of the group being read, over the source itself: what summary receives. Made
    // for one call of summary, in the group enumerator's own frame, so that its class is known
    // where the pattern over it runs.
    class Items final : public Enumerator<Item> {
    public:
        Items(const Items&) = delete;
        Items& operator=(const Items&) = delete;
        Items(Items&&) = delete;
        Items& operator=(Items&&) = delete;
        ~Items() override = default;
        // The source already stands on the group's first item.
        [[gnu::always_inline]] void first() override {}
        [[gnu::always_inline]] void next() override
        {
            if (_groups->_inGroup) {
                _groups->step(_marks);
            }
        }
        [[nodiscard, gnu::always_inline]] bool end() const override { return !_groups->_inGroup; }
        [[nodiscard, gnu::always_inline]] Item current() const override
        {
            _marks.source.unchanged(_groups->_source);
            return _groups->_source->current();
        }

    private:
        friend GroupEnumerator;
        [[gnu::always_inline]] Items(GroupEnumerator& groups, const Marks& marks)
            : _groups(&groups), _marks(marks)
        {
        }
        GroupEnumerator* _groups;
        Marks _marks;
    };

private:
    // The hooks, called through an expression of the class Derived, so that a final class's
    // overrides are called directly (perf.userProgram.groupTotalsInlined).
    [[nodiscard, gnu::always_inline]] Key keyOf(const Item& e) const
    {
        if constexpr (std::is_void_v<Derived>) {
            return key(e);
        } else {
            static_assert(std::is_base_of_v<GroupEnumerator, Derived>,
                          "Derived is the class that derives from this GroupEnumerator");
            return static_cast<const GroupEnumerator*>(static_cast<const Derived*>(this))->key(e);
        }
    }
    [[nodiscard, gnu::always_inline]] Value summaryOf(Items& items) const
    {
        if constexpr (std::is_void_v<Derived>) {
            return summary(_readKey, items);
        } else {
            static_assert(std::is_base_of_v<GroupEnumerator, Derived>,
                          "Derived is the class that derives from this GroupEnumerator");
            return static_cast<const GroupEnumerator*>(static_cast<const Derived*>(this))
                ->summary(_readKey, items);
        }
    }

    // Notes where the source stands: at its end, or on an item and its key.
    [[gnu::always_inline]] void look(const Marks& marks)
    {
        marks.source.unchanged(_source);
        _sourceEnd = _source->end();
        if (!_sourceEnd) {
            marks.source.unchanged(_source);
            const Item e = _source->current();
            marks.self.unchanged(this);
            _itemKey = keyOf(e);
        }
    }

    // One item further in the source; _inGroup tells whether the item still has the group's key.
    [[gnu::always_inline]] void step(const Marks& marks)
    {
        marks.source.unchanged(_source);
        _source->next();
        look(marks);
        _inGroup = !_sourceEnd && _itemKey == _readKey;
    }

    // The source stands on the first item of a group, or past its end. The walk is at its end
    // until the group is read whole, so that an error of summary or of the source ends it.
    [[gnu::always_inline]] void readGroup(const Marks& marks)
    {
        _end = true;
        if (_sourceEnd) {
            return;
        }
        _readKey = _itemKey;
        _inGroup = true;
        Items items(*this, marks);
        marks.self.unchanged(this);
        Value value = summaryOf(items);
        while (_inGroup) {
            step(marks);
        }
        _group = {_readKey, std::move(value)};
        _end = false;
    }

    // The source; never null, never owned.
    Source* _source;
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
    // The source's class as first() found it. So a walk begun while the source is still being
    // constructed (first() called from a constructor of its class, whose object then becomes
    // one of a derived class) must start over with first() once that construction is done.
    [[no_unique_address]] detail::DynamicType<Enumerator<Item>> _sourceType;
};

} // namespace enumproc
