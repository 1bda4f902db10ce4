#pragma once

// The program's start, in its fixed order.
namespace Startup {
int Main(int argc, char** argv);
}
