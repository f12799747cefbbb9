/*
 * Judges reachability from the system's interface list without sending anything.
 * CurrentNetworkReachability fetches the list, has ReachabilityOf walk it to the first entry that
 * qualifies, and frees it before returning.
 */
#include "engine/core/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Engine {

namespace {

// Link-local addresses (169.254/16, fe80::/10) come up without any network behind them.
bool IsRoutable(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE && (ip >> 24) != 127 && ip != 0;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
    }
    return false;
}

} // namespace

NetworkReachability ReachabilityOf(const ifaddrs* interfaces)
{
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        // getifaddrs may list an interface with a null address, so that is tested before
        // IsRoutable reads the family.
        if (up && !(i->ifa_flags & IFF_LOOPBACK) && i->ifa_addr && IsRoutable(i->ifa_addr))
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability CurrentNetworkReachability()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    const NetworkReachability result = ReachabilityOf(interfaces);
    ::freeifaddrs(interfaces);
    return result;
}

} // namespace Engine
