/*
 * Feeds hand-built interface lists to ReachabilityOf, so the answers do not depend on the network
 * of the machine running the test. The case table gives flags and address text, InterfaceList
 * turns them into linked ifaddrs nodes, and the verdict is compared with the expected one.
 */
#include "engine/core/NetworkReachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <vector>

using namespace Engine;

namespace {

// Builds getifaddrs-shaped lists for the judgement.
class InterfaceList {
public:
    void Add(unsigned flags, const char* ip)
    {
        sockaddr_storage& storage = addresses.emplace_back();
        sockaddr* address = nullptr;
        if (ip) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
            // inet_pton returns 1 only for text of the given family, so "::1" fails as IPv4 and is
            // then read as IPv6.
            if (::inet_pton(AF_INET, ip, &v4->sin_addr) == 1)
                v4->sin_family = AF_INET;
            else if (::inet_pton(AF_INET6, ip, &v6->sin6_addr) == 1)
                v6->sin6_family = AF_INET6;
            address = reinterpret_cast<sockaddr*>(&storage);
        }
        ifaddrs& node = nodes.emplace_back();
        node.ifa_flags = flags;
        node.ifa_addr = address;
        // Links the previous node to this one; the last node keeps a null ifa_next, which ends the
        // list.
        if (nodes.size() > 1) nodes[nodes.size() - 2].ifa_next = &node;
    }
    const ifaddrs* Head() const { return nodes.empty() ? nullptr : &nodes.front(); }

private:
    // Deques, because adding at the end leaves earlier elements where they are. A growing vector
    // would move them and break the ifa_addr and ifa_next pointers.
    std::deque<sockaddr_storage> addresses;
    std::deque<ifaddrs> nodes;
};

// Both flags are needed: the "down" case has IFF_UP alone and must not be reachable.
constexpr unsigned Up = IFF_UP | IFF_RUNNING;

} // namespace

TEST(NetworkReachability, NeedsAnInterfaceThatIsUpWithARoutableAddress)
{
    struct Iface {
        unsigned flags;
        const char* ip;
    };
    struct Case {
        const char* name;
        std::vector<Iface> interfaces;
        bool reachable;
    };
    const Case cases[] = {
        {"none", {}, false},
        {"loopback only", {{Up | IFF_LOOPBACK, "127.0.0.1"}, {Up | IFF_LOOPBACK, "::1"}}, false},
        {"ethernet", {{Up | IFF_LOOPBACK, "127.0.0.1"}, {Up, "192.168.1.20"}}, true},
        {"ipv6 global", {{Up, "2001:db8::5"}}, true},
        {"down", {{IFF_UP, "192.168.1.20"}, {0, "10.0.0.2"}}, false},
        {"link-local only", {{Up, "169.254.3.4"}, {Up, "fe80::1"}}, false},
        {"no address", {{Up, nullptr}}, false},
    };
    for (const Case& c : cases) {
        InterfaceList list;
        for (const Iface& i : c.interfaces)
            list.Add(i.flags, i.ip);
        const bool reachable = ReachabilityOf(list.Head()) == NetworkReachability::ReachableViaLocalAreaNetwork;
        EXPECT_EQ(reachable, c.reachable) << c.name;
    }
}
