#include "rating/Unit4.h"
