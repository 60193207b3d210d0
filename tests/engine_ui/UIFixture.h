// The UI fixtures moved to tests/support/UIFixture.h; this forward remains for the tests of this
// folder that still include it by its old name.
#pragma once

#include "../support/UIFixture.h"
