#pragma once
// All engine errors live in Errors.h.
#include "engine/errors/Errors.h"
