// What lets clang++ resolve a pattern's hook and enumerator calls in its loop without
// -fstrict-vtable-pointers: the fact, stated in code, that a call does not change the dynamic
// type of an object that the loop goes on using.
#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

// Whether the statements are made: under clang++ on the Itanium C++ ABI (__GXX_ABI_VERSION,
// not MSVC's), where the first word of such an object is its virtual-table pointer
// (DynamicTypeLayout in dynamictype_test.cpp checks it); g++ needs none. Off beside
// -fstrict-vtable-pointers (ENUMPROC_STRICT_VTABLE_POINTERS), which states the same fact and
// which a statement would stand in the way of. Guards: perf.userProgram.* and
// perf.userProgramUnstated.*; the how is in docs/performance.md, Every build a user has.
#if defined(__clang__) && defined(__GXX_ABI_VERSION) && !defined(_MSC_VER) &&                      \
    !defined(ENUMPROC_STRICT_VTABLE_POINTERS)
#define ENUMPROC_STATES_DYNAMIC_TYPE
#endif

namespace enumproc::detail {

#ifdef ENUMPROC_STATES_DYNAMIC_TYPE
inline constexpr bool statesDynamicType = true;
#else
inline constexpr bool statesDynamicType = false;
#endif

// The dynamic type of one object of a polymorphic Base (Procedure's or Enumerator's
// instantiations, classes with no dynamic base) as it is when the mark is made. unchanged()
// then tells the compiler that the object still has it. That is a fact, not a hope: the
// language lets no pointer to an object reach an object of another class built later in the
// same storage (not without std::launder), so while a pointer reaches the marked object the
// object has its class. A different object (a hook attached another enumerator) is not
// covered: unchanged() says nothing about it, and its calls stay as they are.
template <typename Base>
class DynamicType {
    static_assert(std::is_polymorphic_v<Base>, "only a polymorphic object has a dynamic type");

public:
    // No object: unchanged() then states nothing.
    constexpr DynamicType() = default;

    // Always inlined, like the hooks that use it: a statement counts only where the calls are.
#ifdef ENUMPROC_STATES_DYNAMIC_TYPE
    [[gnu::always_inline]] explicit DynamicType(const Base& object)
        : _object(std::addressof(object)), _table(table(object))
    {
    }

    // States that object, when it is the marked one, has the class it had at the mark.
    [[gnu::always_inline]] void unchanged(const Base* object) const
    {
        if (object == _object) {
            const bool same = table(*object) == _table;
            __builtin_assume(same);
        }
    }
#else
    [[gnu::always_inline]] constexpr explicit DynamicType(const Base& /*object*/) {}
    [[gnu::always_inline]] constexpr void unchanged(const Base* /*object*/) const {}
#endif

    // The first word of the object, read as bytes of its representation: its virtual-table
    // pointer, where the statements are made.
    [[nodiscard, gnu::always_inline]] static const void* table(const Base& object)
    {
        const void* word = nullptr;
        // The cast says that the table pointer is the point of the copy.
        std::memcpy(&word, static_cast<const void*>(std::addressof(object)), sizeof word);
        return word;
    }

#ifdef ENUMPROC_STATES_DYNAMIC_TYPE
private:
    const Base* _object{nullptr};
    const void* _table{nullptr};
#endif
};

} // namespace enumproc::detail
