// Being written.
#include "powers_of_ten.h"
