// The test program's application object: the program's own, not started;
// the tests register their trees and servers with it as the main frame
// would.
#include "shell/OstrelApp.h"

COstrelApp theApp;
