#include "StageBox/Core/FX/FXManagerNetObject.h"

// The per-program parameter processors. Each program's processor is grown with that
// program's DSP words; until then the unit's pending check reports what was not consumed.

void cFXManagerNetObject::ProcessReverbParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessStdDelayParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessStdModParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessStdDelaySubTsParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessSubHarmonicSynthParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessGatedVerbParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessSpkrMatrixParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessStereoDelayParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessDeesserParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessPitchShiftParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessRotarySpeakerParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessDynamicEQ4Parameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessMultiBCompFourParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessMultiBCompThreeParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessTransientDesignerParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessBBDelayParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessDelayParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessEchoParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessTapeDelayParameters(const sIFXCCParameter&) {}
void cFXManagerNetObject::ProcessDimensionParameters(const sIFXCCParameter&) {}
