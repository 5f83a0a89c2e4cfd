// A program as a user writes it: one translation unit (user_program.cpp) that holds every
// enumerator of the library and one of its own, the problem classes final, built with the
// library's target only. Each pattern runs over an IntervalEnumerator, an ArrayEnumerator and
// the user's own enumerator, beside the hand loop or standard algorithm that it replaces.
#pragma once

#include <cstdint>
#include <vector>

namespace userprogram {

// How many items are positive.
std::uint64_t countInterval(const std::vector<int>& x);
std::uint64_t countArray(const std::vector<int>& x);
std::uint64_t countOwn(const std::vector<int>& x);
std::uint64_t countBaseline(const std::vector<int>& x);
// The sum of the items.
long long sumInterval(const std::vector<int>& x);
long long sumArray(const std::vector<int>& x);
long long sumOwn(const std::vector<int>& x);
long long sumBaseline(const std::vector<int>& x);
// The greatest item (x is not empty).
int maxInterval(const std::vector<int>& x);
int maxArray(const std::vector<int>& x);
int maxOwn(const std::vector<int>& x);
int maxBaseline(const std::vector<int>& x);
// Whether v is among the items.
bool searchInterval(const std::vector<int>& x, int v);
bool searchArray(const std::vector<int>& x, int v);
bool searchOwn(const std::vector<int>& x, int v);
bool searchBaseline(const std::vector<int>& x, int v);
// The index of the first item equal to v, or the item itself, which is known to be there.
int selectInterval(const std::vector<int>& x, int v);
int selectArray(const std::vector<int>& x, int v);
int selectOwn(const std::vector<int>& x, int v);
int selectBaseline(const std::vector<int>& x, int v);
// The sum of the items through a RangeEnumerator, and the index of the first greatest item
// (x is not empty) through an IndexedEnumerator: with them the unit holds every enumerator.
long long sumRange(const std::vector<int>& x);
std::uint64_t maxIndexed(const std::vector<int>& x);
// The other patterns over an IndexedEnumerator of an ArrayEnumerator: how many items are
// positive, their sum, and the position of the first item equal to v (x.size() if none).
std::uint64_t countIndexed(const std::vector<int>& x);
// The same count over an IndexedEnumerator<int>, which reaches the ArrayEnumerator as an
// Enumerator<int> (its class not deduced).
std::uint64_t countIndexedThroughBase(const std::vector<int>& x);
long long sumIndexed(const std::vector<int>& x);
std::uint64_t searchIndexed(const std::vector<int>& x, int v);
// The position of the first greatest item and the first equal to v, by hand.
std::uint64_t maxIndexBaseline(const std::vector<int>& x);
std::uint64_t searchIndexBaseline(const std::vector<int>& x, int v);
// The same problems run from the user's own generic helper, runOf(problem, enumerator).
std::uint64_t countIntervalByHelper(const std::vector<int>& x);
std::uint64_t countArrayByHelper(const std::vector<int>& x);
std::uint64_t countOwnByHelper(const std::vector<int>& x);
long long sumIntervalByHelper(const std::vector<int>& x);
long long sumArrayByHelper(const std::vector<int>& x);
long long sumOwnByHelper(const std::vector<int>& x);
int maxIntervalByHelper(const std::vector<int>& x);
int maxArrayByHelper(const std::vector<int>& x);
int maxOwnByHelper(const std::vector<int>& x);
bool searchIntervalByHelper(const std::vector<int>& x, int v);
bool searchArrayByHelper(const std::vector<int>& x, int v);
bool searchOwnByHelper(const std::vector<int>& x, int v);
std::uint64_t maxIndexedByHelper(const std::vector<int>& x);
// Totals per group of 64 consecutive positions (the last group may be shorter), folded into
// the sum of key * total: through a GroupEnumerator told its derived class and its source's
// class, through one in the plain form, and by a hand loop.
long long groupTotals(const std::vector<int>& x);
long long groupTotalsPlain(const std::vector<int>& x);
long long groupTotalsBaseline(const std::vector<int>& x);
// The sum of the numbers of a data file and of a stream, through the library's readers.
long long sumFile(const char* path);
long long sumStream(const char* path);
long long sumReadBaseline(const char* path);

} // namespace userprogram
