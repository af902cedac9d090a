#pragma once

#include "Common/MIDI/MIDIMatch/MIDIMatchByteListIdentifier.h"
#include "JXNet/Core/JXTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class cMIDIMatchBranchNode;
class cMIDIMatchTriggerListener;
struct sMIDIMatchLeaf;

// Matches a stream of MIDI bytes against all registered patterns at once, nibble by
// nibble through a tree of the patterns, and calls the owner back for each completed one.
// Runs on the owner's thread only.
class cMIDIMatchManager
{
public:
    explicit cMIDIMatchManager(cMIDIMatchTriggerListener* listener);
    virtual ~cMIDIMatchManager();
    cMIDIMatchManager(const cMIDIMatchManager&) = delete;
    cMIDIMatchManager& operator=(const cMIDIMatchManager&) = delete;

    void AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern);
    void RemoveIdentifier(int identifier);
    void ProcessByte(UBYTE byte);
    bool IsIdentifierInUse(int identifier) const;

    static std::string GetNibbleListText(const std::vector<UWORD>& nibbles);

    // For inspection: the number of nodes below the root and of matches in progress.
    int GetNumberOfNodes() const;
    int GetNumberOfActiveMatches() const { return static_cast<int>(mActiveMatches.size()); }

private:
    struct sActiveMatch
    {
        cMIDIMatchBranchNode* mNode;
        std::vector<UBYTE> mReceivedNibbles;
        std::vector<sMIDIMatchLeaf*> mSuppressedLeaves;
    };
    struct sCandidates
    {
        std::vector<sMIDIMatchLeaf*> mCompleted;
        std::vector<cMIDIMatchBranchNode*> mContinuing;
    };
    struct sTrigger
    {
        int mIdentifier;
        std::vector<unsigned char> mBytes;
    };

    static sCandidates GetCandidates(const cMIDIMatchBranchNode* node, UBYTE nibble);
    void StepNibble(UBYTE nibble, bool allowNewStarts, std::vector<sTrigger>& triggers);

    cMIDIMatchTriggerListener* mListener;
    cMIDIMatchBranchNode* mRoot;
    std::vector<sActiveMatch> mActiveMatches;
    std::map<int, std::pair<cMIDIMatchBranchNode*, sMIDIMatchLeaf*>> mIdentifiers;
};
