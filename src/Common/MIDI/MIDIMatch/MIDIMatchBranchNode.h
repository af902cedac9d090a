#pragma once

#include "JXNet/Core/JXTypes.h"

#include <vector>

class cMIDIMatchTriggerListener;

// One registered pattern, kept at the node where the pattern ends.
struct sMIDIMatchLeaf
{
    cMIDIMatchTriggerListener* mListener = nullptr;
    int mIdentifier = 0;
    std::vector<UWORD> mNibbles;
};

// A node of the nibble tree. Owns its children and its leaves.
class cMIDIMatchBranchNode
{
public:
    cMIDIMatchBranchNode(UBYTE nibbleValue, bool wildcard, int depth, cMIDIMatchBranchNode* parent);
    virtual ~cMIDIMatchBranchNode();
    cMIDIMatchBranchNode(const cMIDIMatchBranchNode&) = delete;
    cMIDIMatchBranchNode& operator=(const cMIDIMatchBranchNode&) = delete;

    // Whether this node accepts the nibble as a step of a received message.
    bool Matches(UBYTE nibble) const { return mWildcard || mNibbleValue == nibble; }
    // Whether this node stands for the pattern entry (same kind, same value for a literal).
    bool MatchesEntry(UWORD entry) const;

    // Wildcard children go to the front so they are tried first; literals to the back.
    void AddChild(cMIDIMatchBranchNode* child);
    // Takes the child out of the list without deleting it.
    void RemoveChild(cMIDIMatchBranchNode* child);

    bool HasDescendantLeaf(const sMIDIMatchLeaf* leaf) const;
    static void RemoveLeafFrom(std::vector<sMIDIMatchLeaf*>& leaves, const sMIDIMatchLeaf* leaf);

    UBYTE mNibbleValue;
    bool mWildcard;
    int mDepth;
    cMIDIMatchBranchNode* mParent;
    std::vector<cMIDIMatchBranchNode*> mChildren;
    std::vector<sMIDIMatchLeaf*> mLeaves;
    std::vector<sMIDIMatchLeaf*> mDescendantLeaves;
};
