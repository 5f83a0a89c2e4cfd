// The problem classes of first-repeat as the program and its tests rely on them, held fixed:
// their bases, constructors, the access of their one override, and their copy rules
// (docs/interface.md). Changing one of them fails this file's compilation.
#include "enumproc/linsearch.hpp"
#include "enumproc/summation.hpp"
#include "firstrepeat.hpp"
#include "public_hooks.hpp"

#include <optional>
#include <type_traits>
#include <vector>

namespace {

using enumproc::testing::PublicCond;
using enumproc::testing::PublicFunc;

using Search = enumproc::LinSearch<int, false>;

// FileToVector: the vector summation with a private func; nothing else of its own.
static_assert(std::is_base_of_v<enumproc::Summation<int, std::vector<int>>, FileToVector>);
static_assert(std::is_final_v<FileToVector> && !PublicFunc<FileToVector>);
static_assert(std::is_default_constructible_v<FileToVector>);
static_assert(std::is_copy_constructible_v<FileToVector> &&
              std::is_copy_assignable_v<FileToVector>);

// Belsokeres: the inner search, from its own copy of the sequence and the index i; cond public.
static_assert(std::is_base_of_v<Search, Belsokeres> && std::is_final_v<Belsokeres>);
static_assert(std::is_constructible_v<Belsokeres, std::vector<int>, int>);
static_assert(std::is_same_v<decltype(&Belsokeres::cond), bool (Belsokeres::*)(const int&) const>);
static_assert(PublicCond<Belsokeres>);
static_assert(std::is_copy_constructible_v<Belsokeres> && std::is_copy_assignable_v<Belsokeres>);
static_assert(std::is_nothrow_move_constructible_v<Belsokeres>);

// Kulsokeres: the outer search, from its own copy of the sequence; cond public.
static_assert(std::is_base_of_v<Search, Kulsokeres> && std::is_final_v<Kulsokeres>);
static_assert(std::is_constructible_v<Kulsokeres, std::vector<int>>);
static_assert(std::is_same_v<decltype(&Kulsokeres::cond), bool (Kulsokeres::*)(const int&) const>);
static_assert(PublicCond<Kulsokeres>);
static_assert(std::is_copy_constructible_v<Kulsokeres> && std::is_copy_assignable_v<Kulsokeres>);
static_assert(std::is_nothrow_move_constructible_v<Kulsokeres>);

// The wiring that tests, benchmarks and the fuzz target share.
static_assert(
    std::is_same_v<decltype(&firstRepeatIndex), std::optional<int> (*)(const std::vector<int>&)>);

} // namespace
