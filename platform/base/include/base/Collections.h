// The collection classes: arrays, lists and maps, template and typed.
#pragma once

#include "base/Array.h"
#include "base/List.h"
#include "base/Map.h"
