#pragma once

// The engine the program computes with: the x87 unit on x86-64, the portable integer
// arithmetic everywhere else. Both give the same bits.

#if FELVORA_HARDWARE_EXTENDED
#include "scoring/hardware_engine.h"
#else
#include "scoring/portable_engine.h"
#endif

namespace scoring {

#if FELVORA_HARDWARE_EXTENDED
using ProgramEngine = HardwareEngine;
#else
using ProgramEngine = PortableEngine;
#endif

// An extended value: long double on x86-64, Float80 elsewhere.
using Extended = ProgramEngine::Value;

} // namespace scoring
