#pragma once
// A list of handlers called in subscription order. Main thread only. Handlers may subscribe or
// unsubscribe while being called; the change takes effect from the next Emit.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Unsubscribe.
    int Subscribe(Handler handler)
    {
        handlers.emplace_back(nextToken, std::move(handler));
        return nextToken++;
    }

    void Unsubscribe(int token)
    {
        std::erase_if(handlers, [token](const auto& entry) { return entry.first == token; });
    }

    void Emit(Args... args) const
    {
        const auto snapshot = handlers;
        for (const auto& [token, handler] : snapshot)
            handler(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int nextToken = 1;
};

} // namespace Engine
