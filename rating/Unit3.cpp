#include "rating/Unit3.h"
