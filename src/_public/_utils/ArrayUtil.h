#pragma once

#include "platform/core/Value.h"

namespace pub {

// Helpers on arrays (platform::Value arrays). Elements compare with the runtime's loose equality:
// numbers, texts and Booleans by value (1 equals "1"), undefined equals null, objects by identity.
// Helpers that return "the same array" change it in place and hand back its handle.
class ArrayUtil
{
public:
    ArrayUtil() = delete;

    // Drops every element equal to an earlier one; first occurrences keep their order.
    static platform::Value runSingle(const platform::Value& arr);
    // Same length and equal elements index by index.
    static bool some(const platform::Value& arr1, const platform::Value& arr2);

    // The index of the last element equal to the key, -1 when none.
    static int orderSearch(const platform::Value& arr, const platform::Value& key);
    // On an ascending array: an index whose element equals the key, -1 when none.
    static int binarySearch(const platform::Value& arr, const platform::Value& key);
    // Unchanged when either index lies outside the array.
    static platform::Value arySwap(const platform::Value& arr, int from, int to);
    // The largest (getMax) or smallest finite number among the elements, starting from 0: so never
    // below 0 for the largest nor above 0 for the smallest.
    static double getNumSearch(const platform::Value& arr, bool getMax = true);
    // A new array in random order, each position drawn uniformly from those left.
    static platform::Value arrayRandSort(const platform::Value& arr);
    // Nothing happens past the end.
    static platform::Value deleteAt(quint32 index, const platform::Value& arr);
    // Appends when the index lies past the end.
    static platform::Value insertAt(const platform::Value& element, quint32 index,
                                    const platform::Value& arr);
    // Drops every element equal to the given one.
    static platform::Value deleteElement(const platform::Value& element, const platform::Value& arr);
    // A new array holding the same elements (objects are shared, not copied).
    static platform::Value clone(const platform::Value& arr);
    // low … high ascending; low is first cut to an unsigned integer, so a negative low gives none.
    static platform::Value getSequence(double low, double high);
    // A new array in random order: a copy sorted with a comparison that answers at random.
    static platform::Value shuffle(const platform::Value& arr);
};

} // namespace pub
