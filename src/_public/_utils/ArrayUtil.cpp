/*
 * Searches, edits and shuffles the item lists behind platform::Value arrays. Reading helpers go
 * through itemsOf(), which turns any other value into an empty list, while the changing ones edit
 * the list from arrayData() in place and return the handle they were given. Equality rests on
 * looseEquals() and the binary search on looseLess(), so both decide what counts as a match.
 */
#include "_public/_utils/ArrayUtil.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pub {

using platform::Value;

namespace {

bool isPrimitive(const Value& v)
{
    return v.isBool() || v.isNumber() || v.isString();
}

// The runtime's ==, as far as arrays of numbers, texts and records need it.
bool looseEquals(const Value& a, const Value& b)
{
    // Settled before any conversion to numbers, so null equals undefined but never 0 or the empty
    // text.
    if (a.isNullish() || b.isNullish())
        return a.isNullish() && b.isNullish();
    if (a.type() == b.type())
        return a == b;
    // Mixed primitives meet as numbers: true and "1" both become 1 and are equal.
    if (isPrimitive(a) && isPrimitive(b))
        return a.toNumber() == b.toNumber();
    return false;
}

// The runtime's <: texts by code units, anything else as numbers (NaN is never less).
bool looseLess(const Value& a, const Value& b)
{
    // As texts "10" is less than "9", while the numbers 10 and 9 order the other way. An array
    // given to binarySearch() must be ascending in this same order.
    if (a.isString() && b.isString())
        return a.stringValue() < b.stringValue();
    return a.toNumber() < b.toNumber();
}

// The dense part of an array, for reading; an empty list for any other value.
const std::vector<Value>& itemsOf(const Value& arr)
{
    // Static, so the returned reference outlives the call. For a real array the reference points
    // into its own list, so the array must stay alive and unchanged while it is read.
    static const std::vector<Value> none;
    const auto data = arr.arrayData();
    return data ? data->items : none;
}

Value arrayOf(std::vector<Value> items)
{
    Value out = Value::array();
    out.arrayData()->items = std::move(items);
    return out;
}

// Merge sort asks each pair at most once per merge and stays well defined with a comparison that
// answers at random, which std::sort does not.
void randomMergeSort(std::vector<Value>& items)
{
    if (items.size() < 2)
        return;
    const auto middle = items.begin() + qsizetype(items.size() / 2);
    std::vector<Value> left(items.begin(), middle);
    std::vector<Value> right(middle, items.end());
    randomMergeSort(left);
    randomMergeSort(right);
    size_t l = 0, r = 0, out = 0;
    // A coin toss picks the half that gives the next item, and only that half advances. The orders
    // are not equally likely: of three items the first is a half by itself and stays in front on
    // one toss in two.
    while (l < left.size() && r < right.size())
        items[out++] = QRandomGenerator::global()->bounded(2) ? std::move(left[l++]) : std::move(right[r++]);
    while (l < left.size())
        items[out++] = std::move(left[l++]);
    while (r < right.size())
        items[out++] = std::move(right[r++]);
}

} // namespace

Value ArrayUtil::runSingle(const Value& arr)
{
    const auto data = arr.arrayData();
    if (!data)
        return arr;
    std::vector<Value> kept;
    for (Value& item : data->items) {
        const bool seen =
            std::any_of(kept.begin(), kept.end(), [&](const Value& k) { return looseEquals(k, item); });
        // Items already moved away are not looked at again, since the comparison reads only the
        // kept list and the current item. [1, "1", 2] becomes [1, 2].
        if (!seen)
            kept.push_back(std::move(item));
    }
    data->items = std::move(kept);
    return arr;
}

bool ArrayUtil::some(const Value& arr1, const Value& arr2)
{
    const std::vector<Value>& a = itemsOf(arr1);
    const std::vector<Value>& b = itemsOf(arr2);
    // Given both ends, std::equal also answers false for different lengths. Two values that are
    // not arrays both read as empty lists and so count as equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), looseEquals);
}

int ArrayUtil::orderSearch(const Value& arr, const Value& key)
{
    const std::vector<Value>& items = itemsOf(arr);
    // The test comes before the decrement, so three items are visited as 2, 1, 0 and an empty list
    // not at all, without the unsigned index wrapping inside the loop.
    for (size_t i = items.size(); i-- > 0;) {
        if (looseEquals(items[i], key))
            return int(i);
    }
    return -1;
}

int ArrayUtil::binarySearch(const Value& arr, const Value& key)
{
    const std::vector<Value>& items = itemsOf(arr);
    qint64 low = 0;
    // Signed, because an empty list gives -1 and a key below the first item takes high to -1; both
    // end the loop.
    qint64 high = qint64(items.size()) - 1;
    while (low <= high) {
        const qint64 mid = low + (high - low) / 2;
        if (looseLess(items[size_t(mid)], key))
            low = mid + 1;
        else if (looseLess(key, items[size_t(mid)]))
            high = mid - 1;
        else
            return int(mid);
    }
    return -1;
}

Value ArrayUtil::arySwap(const Value& arr, int from, int to)
{
    const auto data = arr.arrayData();
    // For anything but an array last is -1, which fails the range test below before data is used.
    const int last = data ? int(data->items.size()) - 1 : -1;
    if (from >= 0 && to >= 0 && from <= last && to <= last)
        std::swap(data->items[size_t(from)], data->items[size_t(to)]);
    return arr;
}

double ArrayUtil::getNumSearch(const Value& arr, bool getMax)
{
    double result = 0;
    for (const Value& item : itemsOf(arr)) {
        const double n = item.toNumber();
        // NaN and the infinities are skipped. [-3, -7] gives 0 for the largest and -7 for the
        // smallest.
        if (std::isfinite(n) && (getMax ? n > result : n < result))
            result = n;
    }
    return result;
}

Value ArrayUtil::arrayRandSort(const Value& arr)
{
    // A copy, so the caller's array keeps its order while items are drawn from this one.
    std::vector<Value> left = itemsOf(arr);
    std::vector<Value> drawn;
    drawn.reserve(left.size());
    while (!left.empty()) {
        const auto at = left.begin() + qsizetype(QRandomGenerator::global()->bounded(quint64(left.size())));
        drawn.push_back(std::move(*at));
        left.erase(at);
    }
    return arrayOf(std::move(drawn));
}

Value ArrayUtil::deleteAt(quint32 index, const Value& arr)
{
    const auto data = arr.arrayData();
    if (data && index < data->items.size())
        data->items.erase(data->items.begin() + qsizetype(index));
    return arr;
}

Value ArrayUtil::insertAt(const Value& element, quint32 index, const Value& arr)
{
    if (const auto data = arr.arrayData()) {
        // Built anew: GCC 12 misreads the moves of vector::insert on a variant as uninitialised reads.
        auto& items = data->items;
        // Clamped to the end: index 9 in a list of three becomes 3, which appends.
        const auto at = items.begin() + qsizetype(std::min<size_t>(index, items.size()));
        std::vector<Value> grown;
        grown.reserve(items.size() + 1);
        grown.insert(grown.end(), items.begin(), at);
        grown.push_back(element);
        grown.insert(grown.end(), at, items.end());
        // Swapped in last, so an element that refers into this very array is copied before the old
        // storage goes.
        items.swap(grown);
    }
    return arr;
}

Value ArrayUtil::deleteElement(const Value& element, const Value& arr)
{
    if (const auto data = arr.arrayData())
        std::erase_if(data->items, [&](const Value& item) { return looseEquals(item, element); });
    return arr;
}

Value ArrayUtil::clone(const Value& arr)
{
    // arrayOf() takes its list by value, which makes the copy; a value that is not an array gives
    // a new empty array.
    return arrayOf(itemsOf(arr));
}

// Both ends may be fractions: from 2.7 to 5.5 the count starts at 2 and gives 2, 3, 4, 5.
Value ArrayUtil::getSequence(double low, double high)
{
    Value out = Value::array();
    // The runtime's uint(low): a fraction is cut off and a negative number wraps far above any high.
    for (double n = quint32(Value::toInt32(low)); n <= high; ++n)
        out.push(Value::number(n));
    return out;
}

Value ArrayUtil::shuffle(const Value& arr)
{
    std::vector<Value> items = itemsOf(arr);
    // Sorts the copy, so the caller's array is untouched; arrayRandSort() is the one that draws
    // evenly.
    randomMergeSort(items);
    return arrayOf(std::move(items));
}

} // namespace pub
