#pragma once
// Private to the render scene components: the live (enabled, active) instances of one class,
// in the order they became live. Capacity is kept, so toggling objects allocates nothing once warm.

#include <algorithm>
#include <span>
#include <vector>

namespace Engine {

template <class T>
class LiveList {
public:
    static void Add(T* item)
    {
        if (std::find(list().begin(), list().end(), item) == list().end()) list().push_back(item);
    }
    static void Remove(T* item) { std::erase(list(), item); }
    static std::span<T* const> items() { return list(); }
    static T* first() { return list().empty() ? nullptr : list().front(); }

private:
    static std::vector<T*>& list()
    {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace Engine
