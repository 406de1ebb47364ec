#pragma once

// Everything an engine handler needs of the voice layer.

#include "engines/sapi/sapidefs.h"
#include "engines/sapi/sapilayer.h"
#include "engines/sapi/sapistream.h"
#include "engines/sapi/sapitoken.h"
#include "engines/sapi/sapivoice.h"
