#pragma once

#include "JXNet/Core/JXTypes.h"

class cSceneData;

// The scene engine shared by the rack and the surface. So far it holds what others need of
// it without an engine: the cross-fade of the recall in progress and the operations on
// scene data alone.
class cSceneManager
{
public:
    // Removes the embedded recall with the given index (counting embedded recalls only, in
    // data order); answers whether any embedded recall remains afterwards.
    static bool RemoveEmbeddedSceneRecall(UWORD embeddedRecallNumber, cSceneData& data);

    // The cross-fade length of the recall in progress, in 20 ms ticks, for the mixing
    // objects that take a recalled status. Written and read on the dispatch thread only.
    static UWORD mCrossfadeTicks;
};
