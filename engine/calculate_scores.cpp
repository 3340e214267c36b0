// Being written.
#include "calculate_scores.h"
