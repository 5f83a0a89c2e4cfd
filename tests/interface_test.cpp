// The library's interface as derived classes and callers rely on it, held fixed: the names,
// signatures, access levels, virtual-table slots, copy rules and error values that
// docs/interface.md lists. Changing one of them fails this file's compilation or its table.
#include "enumproc/counting.hpp"
#include "enumproc/datafileerrors.hpp"
#include "enumproc/enumerator.hpp"
#include "enumproc/groupenumerator.hpp"
#include "enumproc/intervalenumerator.hpp"
#include "enumproc/linsearch.hpp"
#include "enumproc/logsearch.hpp"
#include "enumproc/maxsearch.hpp"
#include "enumproc/mergeenumerator.hpp"
#include "enumproc/procedure.hpp"
#include "enumproc/selection.hpp"
#include "enumproc/seqinfileenumerator.hpp"
#include "enumproc/streamenumerator.hpp"
#include "enumproc/summation.hpp"
#include "enumproc/trace/tracesink.hpp"
#include "label.hpp"
#include "public_hooks.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using enumproc::testing::PublicCond;
using enumproc::testing::PublicFunc;

using enumproc::Enumerator;
using Enor = Enumerator<int>;
using Proc = enumproc::Procedure<int, int, enumproc::Greater<int>, false>;
using VecProc =
    enumproc::Procedure<int, std::vector<int>, enumproc::Greater<std::vector<int>>, false>;
using Search = enumproc::LinSearch<int, false>;
using Check = enumproc::LinSearch<int, true>;
using Copy = enumproc::Summation<int, std::vector<int>>;
using Sum = enumproc::Summation<int, int>;
using File = enumproc::SeqInFileEnumerator<int>;
using Interval = enumproc::IntervalEnumerator;

// Names a class's protected members the one way the language allows from outside: through a
// class derived from it. Never made as an object. The requires-expressions ask whether a
// derived class sees a member at all (false for a private one).
template <typename Base>
struct Probe : Base {
    static constexpr auto initHook() { return &Probe::init; }
    static constexpr auto bodyHook() { return &Probe::body; }
    static constexpr auto firstHook() { return &Probe::first; }
    static constexpr auto whileCondHook() { return &Probe::whileCond; }
    static constexpr auto loopCondHook() { return &Probe::loopCond; }
    static constexpr auto condHook() { return &Probe::cond; }
    static constexpr auto funcHook() { return &Probe::func; }
    static constexpr auto neutralHook() { return &Probe::neutral; }
    static constexpr auto addHook() { return &Probe::add; }
    static constexpr auto enorField() { return &Probe::_enor; }
    static constexpr auto lField() { return &Probe::_l; }
    static constexpr auto elemField() { return &Probe::_elem; }
    static constexpr auto createIfstream() { return &Probe::create_ifstream; }
    static constexpr auto readNextNotEmptyLine() { return &Probe::read_next_not_empty_line; }
    static constexpr auto fField() { return &Probe::_f; }
    static constexpr auto dfField() { return &Probe::_df; }
    static constexpr auto endField() { return &Probe::_end; }
    static constexpr auto ssField() { return &Probe::_ss; }
    static constexpr auto keyHook() { return &Probe::key; }
    static constexpr auto summaryHook() { return &Probe::summary; }

    static constexpr bool seesResult = requires { &Probe::_result; };
    static constexpr bool seesBounds = requires
    {
        &Probe::_m;
        &Probe::_n;
        &Probe::_ind;
    };
};

// Whether a caller, not a derived class, can reach the member: false for the hooks and the
// fields, which are protected.
template <typename T>
concept PublicInit = requires(T& t)
{
    t.init();
};
template <typename T>
concept PublicBody = requires(T& t, const int& e)
{
    t.body(e);
};
template <typename T>
concept PublicFirst = requires(T& t)
{
    t.first();
};
template <typename T>
concept PublicWhileCond = requires(const T& t, const int& e)
{
    t.whileCond(e);
};
template <typename T>
concept PublicLoopCond = requires(const T& t)
{
    t.loopCond();
};
template <typename T>
concept PublicEnor = requires(T& t)
{
    t._enor;
};
template <typename T>
concept PublicSearchFields = requires(T& t)
{
    t._l;
}
|| requires(T& t) { t._elem; };
template <typename T>
concept PublicFileHelpers = requires(const std::string& name)
{
    T::create_ifstream(name);
}
|| requires(T& t) { t.read_next_not_empty_line(); };
template <typename T>
concept PublicFileFields = requires(T& t)
{
    t._f;
}
|| requires(T& t) { t._df; }
|| requires(T& t) { t._end; }
|| requires(T& t) { t._ss; };

// Enumerator<Item>: four public pure operations and a virtual destructor; copied only by a
// concrete enumerator (the copy operations are protected).
static_assert(std::is_abstract_v<Enor> && std::has_virtual_destructor_v<Enor>);
static_assert(std::is_same_v<decltype(&Enor::first), void (Enor::*)()>);
static_assert(std::is_same_v<decltype(&Enor::next), void (Enor::*)()>);
static_assert(std::is_same_v<decltype(&Enor::end), bool (Enor::*)() const>);
static_assert(std::is_same_v<decltype(&Enor::current), int (Enor::*)() const>);
static_assert(!std::is_copy_assignable_v<Enor> && !std::is_move_assignable_v<Enor>);

// Every operation is virtual with this signature: each override below must compile.
class AllOverridden final : public Enor {
public:
    void first() override {}
    void next() override {}
    [[nodiscard]] bool end() const override { return true; }
    [[nodiscard]] int current() const override { return 0; }
};
static_assert(std::is_copy_constructible_v<AllOverridden>);

// IntervalEnumerator: a plain class on Enumerator<int>, built from two ints, copyable, its
// fields private.
static_assert(std::is_base_of_v<Enor, Interval> && !std::is_abstract_v<Interval>);
static_assert(std::is_constructible_v<Interval, int, int>);
static_assert(std::is_copy_constructible_v<Interval> && std::is_copy_assignable_v<Interval>);
static_assert(std::is_nothrow_move_constructible_v<Interval>);
static_assert(!Probe<Interval>::seesBounds);

// SeqInFileEnumerator<Item>: on Enumerator<Item>, opened from a file name, movable but not
// copyable; its helpers and fields protected, with these types.
static_assert(std::is_base_of_v<Enor, File> && !std::is_abstract_v<File>);
static_assert(std::is_constructible_v<File, const std::string&>);
static_assert(!std::is_copy_constructible_v<File> && !std::is_copy_assignable_v<File>);
static_assert(std::is_move_constructible_v<File>);
static_assert(
    std::is_same_v<decltype(Probe<File>::createIfstream()), std::ifstream (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(Probe<File>::readNextNotEmptyLine()), bool (File::*)()>);
static_assert(std::is_same_v<decltype(Probe<File>::fField()), std::ifstream File::*>);
static_assert(std::is_same_v<decltype(Probe<File>::dfField()), int File::*>);
static_assert(std::is_same_v<decltype(Probe<File>::endField()), bool File::*>);
static_assert(std::is_same_v<decltype(Probe<File>::ssField()), std::stringstream File::*>);
static_assert(std::is_same_v<decltype(Probe<enumproc::SeqInFileEnumerator<std::string>>::dfField()),
                             std::string enumproc::SeqInFileEnumerator<std::string>::*>);
static_assert(!PublicFileHelpers<File> && !PublicFileFields<File>);

// The file errors: one plain enumeration, Exceptions, whatever Item, thrown by value.
using FileError = File::Exceptions;
static_assert(std::is_same_v<FileError, enumproc::DataFileErrors::Exceptions>);
static_assert(std::is_same_v<FileError, enumproc::StreamEnumerator<int>::Exceptions>);
static_assert(std::is_same_v<FileError, enumproc::SeqInFileEnumerator<std::string>::Exceptions>);
static_assert(std::is_enum_v<FileError> && std::is_convertible_v<FileError, int>);
static_assert(static_cast<int>(File::OPEN_ERROR) == 0 && static_cast<int>(File::READ_ERROR) == 1);

// Procedure<Item, Value, Compare, optimist>: the hooks protected with these signatures, run and
// addEnumerator public, _enor protected, made and copied only by a derived class.
using PP = Probe<Proc>;
static_assert(std::is_abstract_v<Proc> && std::has_virtual_destructor_v<Proc>);
static_assert(!std::is_copy_assignable_v<Proc> && !std::is_move_assignable_v<Proc>);
static_assert(std::is_same_v<decltype(PP::initHook()), void (Proc::*)()>);
static_assert(std::is_same_v<decltype(PP::bodyHook()), void (Proc::*)(const int&)>);
static_assert(std::is_same_v<decltype(PP::firstHook()), void (Proc::*)()>);
static_assert(std::is_same_v<decltype(PP::whileCondHook()), bool (Proc::*)(const int&) const>);
static_assert(std::is_same_v<decltype(PP::loopCondHook()), bool (Proc::*)() const>);
static_assert(std::is_same_v<decltype(&Proc::run), void (Proc::*)()>);
static_assert(std::is_same_v<decltype(&Proc::addEnumerator), void (Proc::*)(Enor*)>);
static_assert(std::is_same_v<decltype(PP::enorField()), Enor * Proc::*>);
static_assert(!PublicInit<Proc> && !PublicBody<Proc> && !PublicFirst<Proc>);
static_assert(!PublicWhileCond<Proc> && !PublicLoopCond<Proc> && !PublicEnor<Proc>);
// Compare and optimist are template parameters in that place, used or not.
static_assert(!std::is_same_v<Proc, enumproc::Procedure<int, int, enumproc::Less<int>, false>>);
static_assert(!std::is_same_v<Proc, enumproc::Procedure<int, int, enumproc::Greater<int>, true>>);

// The procedure errors: one plain enumeration for every procedure.
using ProcError = Proc::Exceptions;
static_assert(std::is_same_v<ProcError, Search::Exceptions>);
static_assert(std::is_same_v<ProcError, Copy::Exceptions>);
static_assert(std::is_same_v<ProcError, enumproc::LogSearch::Exceptions>);
static_assert(std::is_enum_v<ProcError> && std::is_convertible_v<ProcError, int>);
static_assert(static_cast<int>(Proc::MISSING_ENUMERATOR) == 0);
static_assert(static_cast<int>(Proc::NOT_FOUND) == 1);

// The merge errors.
static_assert(
    std::is_same_v<enumproc::MergeEnumerator<int>::Exceptions, enumproc::MergeErrors::Exceptions>);
static_assert(static_cast<int>(enumproc::MergeErrors::LEFT_OUT_OF_ORDER) == 0);
static_assert(static_cast<int>(enumproc::MergeErrors::RIGHT_OUT_OF_ORDER) == 1);

// LinSearch<Item, optimist>: on Procedure<Item, Item, Greater<Item>, optimist>; cond protected
// and pure, _l and _elem protected, found() and elem() public.
using SP = Probe<Search>;
static_assert(std::is_base_of_v<Proc, Search>);
static_assert(
    std::is_base_of_v<enumproc::Procedure<int, int, enumproc::Greater<int>, true>, Check>);
static_assert(std::is_same_v<decltype(SP::condHook()), bool (Search::*)(const int&) const>);
static_assert(std::is_same_v<decltype(SP::lField()), bool Search::*>);
static_assert(std::is_same_v<decltype(SP::elemField()), int Search::*>);
static_assert(std::is_same_v<decltype(&Search::found), bool (Search::*)() const>);
static_assert(std::is_same_v<decltype(&Search::elem), int (Search::*)() const>);
static_assert(!PublicCond<Search> && !PublicSearchFields<Search>);

// A search whose class overrides every hook of Procedure and LinSearch: each must compile.
class EveryHook final : public Search {
protected:
    void init() override { Search::init(); }
    void body(const int& e) override { Search::body(e); }
    void first() override { Search::first(); }
    [[nodiscard]] bool whileCond(const int& e) const override { return Search::whileCond(e); }
    [[nodiscard]] bool loopCond() const override { return Search::loopCond(); }
    [[nodiscard]] bool cond(const int& e) const override { return e > 0; }

public:
    void run() override { Search::run(); }
    void addEnumerator(Enor* en) override { Search::addEnumerator(en); }
};
static_assert(std::is_copy_constructible_v<EveryHook> && std::is_copy_assignable_v<EveryHook>);

// Summation<Item, std::vector<T>>: on Procedure<Item, std::vector<T>, Greater<...>, false>;
// func and cond protected, result() public, _result private; a start vector is explicit.
using CP = Probe<Copy>;
static_assert(std::is_base_of_v<VecProc, Copy>);
static_assert(std::is_same_v<decltype(CP::funcHook()), int (Copy::*)(const int&) const>);
static_assert(std::is_same_v<decltype(CP::condHook()), bool (Copy::*)(const int&) const>);
static_assert(std::is_same_v<decltype(&Copy::result), const std::vector<int>& (Copy::*)() const>);
static_assert(!PublicFunc<Copy> && !PublicCond<Copy> && !CP::seesResult);

class Identity final : public Copy {
public:
    using Copy::Copy;

private:
    [[nodiscard]] int func(const int& e) const override { return e; }
};
static_assert(std::is_default_constructible_v<Identity>);
static_assert(std::is_constructible_v<Identity, const std::vector<int>&>);
static_assert(!std::is_convertible_v<const std::vector<int>&, Identity>);

// The general Summation<Item, Value>: func, cond, neutral, add protected; result() public.
using GP = Probe<Sum>;
static_assert(
    std::is_same_v<decltype(GP::funcHook()),
                   int (enumproc::detail::SummationHooks<int, int>::*)(const int&) const>);
static_assert(std::is_same_v<decltype(GP::neutralHook()),
                             int (enumproc::detail::SummationHooks<int, int>::*)() const>);
static_assert(
    std::is_same_v<decltype(GP::addHook()), int (enumproc::detail::SummationHooks<int, int>::*)(
                                                const int&, const int&) const>);
static_assert(std::is_same_v<decltype(&Sum::result), const int& (Sum::*)() const>);
static_assert(!PublicFunc<Sum> && !GP::seesResult);

// The newer patterns' hooks, protected.
static_assert(std::is_same_v<decltype(Probe<enumproc::Counting<int>>::condHook()),
                             bool (enumproc::Counting<int>::*)(const int&) const>);
static_assert(!PublicCond<enumproc::Counting<int>>);
static_assert(!PublicCond<enumproc::Selection<int>> && !PublicCond<enumproc::LogSearch>);
static_assert(!PublicFunc<enumproc::MaxSearch<int>> && !PublicCond<enumproc::MaxSearch<int>>);

// The slot of a virtual operation in its class's virtual table, or -1 for a non-virtual one:
// under the Itanium C++ ABI on x86-64 (g++ and clang++ here) a pointer to a virtual member
// function holds one plus the slot's byte offset, an odd number; to another, its address.
template <typename Member>
std::ptrdiff_t slotOf(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::array<std::ptrdiff_t, 2> words{};
    std::memcpy(words.data(), &member, sizeof member);
    if (words[0] % 2 == 0) {
        return -1;
    }
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// A destructor takes two slots (complete and deleting), right after the operations declared
// before it; derived classes append after their base's.
struct SlotCase {
    const char* label;
    std::ptrdiff_t (*slot)();
    std::ptrdiff_t expected;
};

using GroupBase = enumproc::GroupEnumerator<int, int, int>;

const std::array slotCases{
    SlotCase{"enumeratorFirst", [] { return slotOf(&Enor::first); }, 0},
    SlotCase{"enumeratorNext", [] { return slotOf(&Enor::next); }, 1},
    SlotCase{"enumeratorEnd", [] { return slotOf(&Enor::end); }, 2},
    SlotCase{"enumeratorCurrent", [] { return slotOf(&Enor::current); }, 3},
    SlotCase{"intervalFirst", [] { return slotOf(&Interval::first); }, 0},
    SlotCase{"intervalCurrent", [] { return slotOf(&Interval::current); }, 3},
    SlotCase{"intervalLowerIsNotVirtual", [] { return slotOf(&Interval::lower); }, -1},
    SlotCase{"fileFirst", [] { return slotOf(&File::first); }, 0},
    SlotCase{"fileNext", [] { return slotOf(&File::next); }, 1},
    SlotCase{"fileEnd", [] { return slotOf(&File::end); }, 2},
    SlotCase{"fileCurrent", [] { return slotOf(&File::current); }, 3},
    SlotCase{"intervalUpperIsNotVirtual", [] { return slotOf(&Interval::upper); }, -1},
    SlotCase{"fileDroppedLinesIsNotVirtual", [] { return slotOf(&File::droppedLines); }, -1},
    SlotCase{"fileItemsReadIsNotVirtual", [] { return slotOf(&File::itemsRead); }, -1},
    SlotCase{"fileReadNextNotEmptyLineIsNotVirtual",
             [] { return slotOf(Probe<File>::readNextNotEmptyLine()); }, -1},
    SlotCase{"procedureInit", [] { return slotOf(PP::initHook()); }, 0},
    SlotCase{"procedureBody", [] { return slotOf(PP::bodyHook()); }, 1},
    SlotCase{"procedureFirst", [] { return slotOf(PP::firstHook()); }, 2},
    SlotCase{"procedureWhileCond", [] { return slotOf(PP::whileCondHook()); }, 3},
    SlotCase{"procedureLoopCond", [] { return slotOf(PP::loopCondHook()); }, 4},
    SlotCase{"procedureRun", [] { return slotOf(&Proc::run); }, 5},
    SlotCase{"procedureAddEnumerator", [] { return slotOf(&Proc::addEnumerator); }, 6},
    SlotCase{"linSearchCond", [] { return slotOf(SP::condHook()); }, 9},
    SlotCase{"linSearchFoundIsNotVirtual", [] { return slotOf(&Search::found); }, -1},
    SlotCase{"linSearchElemIsNotVirtual", [] { return slotOf(&Search::elem); }, -1},
    SlotCase{"copyFunc", [] { return slotOf(CP::funcHook()); }, 9},
    SlotCase{"copyCond", [] { return slotOf(CP::condHook()); }, 10},
    SlotCase{"copyResultIsNotVirtual", [] { return slotOf(&Copy::result); }, -1},
    SlotCase{"sumFunc", [] { return slotOf(GP::funcHook()); }, 9},
    SlotCase{"sumCond", [] { return slotOf(GP::condHook()); }, 10},
    SlotCase{"sumNeutral", [] { return slotOf(GP::neutralHook()); }, 11},
    SlotCase{"sumAdd", [] { return slotOf(GP::addHook()); }, 12},
    SlotCase{"sumResultIsNotVirtual", [] { return slotOf(&Sum::result); }, -1},
    SlotCase{"countingCond", [] { return slotOf(Probe<enumproc::Counting<int>>::condHook()); }, 9},
    SlotCase{"selectionCond", [] { return slotOf(Probe<enumproc::Selection<int>>::condHook()); },
             9},
    SlotCase{"maxSearchFunc", [] { return slotOf(Probe<enumproc::MaxSearch<int>>::funcHook()); },
             9},
    SlotCase{"maxSearchCond", [] { return slotOf(Probe<enumproc::MaxSearch<int>>::condHook()); },
             10},
    SlotCase{"logSearchCond", [] { return slotOf(Probe<enumproc::LogSearch>::condHook()); }, 0},
    SlotCase{"logSearchAddEnumerator", [] { return slotOf(&enumproc::LogSearch::addEnumerator); },
             3},
    SlotCase{"logSearchRun", [] { return slotOf(&enumproc::LogSearch::run); }, 4},
    SlotCase{"groupKey", [] { return slotOf(Probe<GroupBase>::keyHook()); }, 6},
    SlotCase{"groupSummary", [] { return slotOf(Probe<GroupBase>::summaryHook()); }, 7},
    SlotCase{"traceSinkEnter", [] { return slotOf(&enumproc::TraceSink::enter); }, 0},
    SlotCase{"traceSinkLeave", [] { return slotOf(&enumproc::TraceSink::leave); }, 1},
};

// Each row printed by its label in GoogleTest's messages, which find it by argument-dependent
// lookup (unseen by clang-tidy).
using enumproc::testing::operator<<; // NOLINT(misc-unused-using-decls)

class InterfaceSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(InterfaceSlot, EachOperationKeepsItsVirtualTableSlot)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    EXPECT_EQ(GetParam().slot(), GetParam().expected);
#else
    GTEST_SKIP() << "the slots are read under the Itanium C++ ABI on x86-64 only";
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, InterfaceSlot, ::testing::ValuesIn(slotCases),
                         enumproc::testing::ByLabel{});

} // namespace
