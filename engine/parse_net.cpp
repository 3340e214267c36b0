// Being written.
#include "parse_net.h"
