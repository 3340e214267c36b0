// Being written.
#include "extended.h"
