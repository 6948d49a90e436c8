// The geometry is all inline; this unit keeps the core library from being empty while its
// rooms move in.
#include "core/base/geometry.h"
