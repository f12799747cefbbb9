#pragma once
// Whether the internet can be reached, judged from the network interfaces alone (no traffic):
// some interface other than loopback is up and has a routable address.

struct ifaddrs;

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// Asks the system for its interfaces; NotReachable when it cannot list them.
NetworkReachability CurrentNetworkReachability();

// The judgement on a list of interfaces as getifaddrs gives it.
NetworkReachability ReachabilityOf(const ifaddrs* interfaces);

} // namespace Engine
