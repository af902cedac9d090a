#include "Common/MIDI/MIDIMatch/MIDIMatchBranchNode.h"

#include "Common/MIDI/MIDIMatch/MIDIMatchByteListIdentifier.h"

#include <algorithm>

cMIDIMatchBranchNode::cMIDIMatchBranchNode(UBYTE nibbleValue, bool wildcard, int depth, cMIDIMatchBranchNode* parent)
    : mNibbleValue(nibbleValue), mWildcard(wildcard), mDepth(depth), mParent(parent)
{
}

cMIDIMatchBranchNode::~cMIDIMatchBranchNode()
{
    for (cMIDIMatchBranchNode* child : mChildren)
        delete child;
    for (sMIDIMatchLeaf* leaf : mLeaves)
        delete leaf;
}

bool cMIDIMatchBranchNode::MatchesEntry(UWORD entry) const
{
    bool wildcard = sMIDIMatchByteListIdentifier::IsWildcard(entry);
    if (wildcard != mWildcard)
        return false;
    return wildcard || mNibbleValue == sMIDIMatchByteListIdentifier::NibbleValue(entry);
}

void cMIDIMatchBranchNode::AddChild(cMIDIMatchBranchNode* child)
{
    if (child->mWildcard)
        mChildren.insert(mChildren.begin(), child);
    else
        mChildren.push_back(child);
}

void cMIDIMatchBranchNode::RemoveChild(cMIDIMatchBranchNode* child)
{
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), child), mChildren.end());
}

bool cMIDIMatchBranchNode::HasDescendantLeaf(const sMIDIMatchLeaf* leaf) const
{
    return std::find(mDescendantLeaves.begin(), mDescendantLeaves.end(), leaf) != mDescendantLeaves.end();
}

void cMIDIMatchBranchNode::RemoveLeafFrom(std::vector<sMIDIMatchLeaf*>& leaves, const sMIDIMatchLeaf* leaf)
{
    leaves.erase(std::remove(leaves.begin(), leaves.end(), leaf), leaves.end());
}
