#pragma once
// Fixed-capacity binary min-heap. Without a comparer, type 0 pops the smallest first and any other
// type the largest first (T's operator<). Pop and Peek on an empty queue give T{}; Push on a full
// queue is refused (returns false).

#include <functional>
#include <vector>

namespace Morvek {

template <class T>
class PriorityQueue {
public:
    // Negative, zero or positive, as x is before, level with or after y.
    using Comparer = std::function<int(const T& x, const T& y)>;

    PriorityQueue(int maxSize, Comparer comparer) : _comparer(std::move(comparer)), _heap(Capacity(maxSize)) {}
    explicit PriorityQueue(int maxSize, int type = 0) : _type(type), _heap(Capacity(maxSize)) {}

    int Compare(const T& x, const T& y) const
    {
        if (_comparer) return _comparer(x, y);
        return _type == 0 ? NaturalCompare(x, y) : NaturalCompare(y, x);
    }

    bool Push(T x)
    {
        if (_sz >= static_cast<int>(_heap.size())) return false;
        int i = _sz++;
        while (i > 0) {
            int parent = (i - 1) / 2;
            if (Compare(_heap[parent], x) <= 0) break;
            _heap[i] = std::move(_heap[parent]);
            i = parent;
        }
        _heap[i] = std::move(x);
        return true;
    }

    T Pop()
    {
        if (_sz == 0) return T{};
        --_sz;
        T result = std::move(_heap[0]);
        T x = std::move(_heap[_sz]);
        int i = 0;
        for (int c = 1; c < _sz; c = 2 * c + 1) {
            if (c + 1 < _sz && Compare(_heap[c + 1], _heap[c]) < 0) ++c;
            if (Compare(_heap[c], x) >= 0) break;
            _heap[i] = std::move(_heap[c]);
            i = c;
        }
        if (_sz > 0) _heap[i] = std::move(x);
        return result;
    }

    int Count() const { return _sz; }
    T Peek() const { return _sz == 0 ? T{} : _heap[0]; }

    bool Contains(const T& x) const
    {
        for (int i = 0; i < _sz; ++i)
            if (_heap[i] == x) return true;
        return false;
    }

    // Keeps the storage.
    void Clear() { _sz = 0; }

    // Walks the elements in ascending order. It drains the queue on the first MoveNext and pushes each
    // element back as it reaches it, so a complete walk leaves the queue as it was; stopping early
    // leaves the unvisited elements out.
    class Enumerator {
    public:
        explicit Enumerator(PriorityQueue& queue) : _queue(queue) {}
        bool MoveNext()
        {
            if (!_started) {
                _started = true;
                while (_queue.Count() >= 1) _drained.push_back(_queue.Pop());
            } else {
                ++_index;
            }
            if (_index >= _drained.size()) return false;
            _queue.Push(_drained[_index]);
            return true;
        }
        const T& Current() const { return _drained[_index]; }

    private:
        PriorityQueue& _queue;
        std::vector<T> _drained;
        size_t _index = 0;
        bool _started = false;
    };

    Enumerator GetEnumerator() { return Enumerator(*this); }

    std::vector<T> ToArray()
    {
        std::vector<T> result;
        result.reserve(_sz);
        for (Enumerator e = GetEnumerator(); e.MoveNext();) result.push_back(e.Current());
        return result;
    }

private:
    static size_t Capacity(int maxSize) { return maxSize > 0 ? static_cast<size_t>(maxSize) : 0; }
    static int NaturalCompare(const T& x, const T& y) { return x < y ? -1 : (y < x ? 1 : 0); }

    Comparer _comparer;
    int _type = 0;
    std::vector<T> _heap;
    int _sz = 0;
};

}  // namespace Morvek
