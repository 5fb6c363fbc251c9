// A simulation header that reaches up into the composition root: the layer
// check must refuse it.
#pragma once
#include "composition/Installers.h"
