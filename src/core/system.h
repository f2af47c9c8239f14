#pragma once

// Whether this computer has a working network connection (an interface that is up and not loopback,
// and, where the system can tell, internet reachability). Never fails to its caller.
bool IsOnline();
