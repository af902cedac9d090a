#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"

#include "Common/MIDI/MIDIMatch/MIDIMatchBranchNode.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchTriggerListener.h"
#include "JXNet/Core/LogFunctions.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

cMIDIMatchManager::cMIDIMatchManager(cMIDIMatchTriggerListener* listener)
    : mListener(listener), mRoot(new cMIDIMatchBranchNode(0, false, 0, nullptr))
{
}

cMIDIMatchManager::~cMIDIMatchManager()
{
    mActiveMatches.clear();
    mIdentifiers.clear();
    delete mRoot;
}

void cMIDIMatchManager::AddMIDIMatchNibbleListIdentifierToTree(const sMIDIMatchByteListIdentifier& pattern)
{
    if (pattern.mNibbles.empty())
    {
        // Matches start below the root, so an empty pattern could never fire.
        LogError(JX_HERE, "Empty MIDI match pattern for identifier %d", pattern.mIdentifier);
        return;
    }
    if (IsIdentifierInUse(pattern.mIdentifier))
    {
        LogError(JX_HERE, "Identifier %d is alread in use", pattern.mIdentifier);
        // The new pattern replaces the old one entirely, so the old leaf cannot fire on.
        RemoveIdentifier(pattern.mIdentifier);
    }

    const int length = static_cast<int>(pattern.mNibbles.size());
    cMIDIMatchBranchNode* node = mRoot;
    while (node->mDepth < length)
    {
        cMIDIMatchBranchNode* next = nullptr;
        for (cMIDIMatchBranchNode* child : node->mChildren)
        {
            if (child->MatchesEntry(pattern.mNibbles[node->mDepth]))
            {
                next = child;
                break;
            }
        }
        if (!next)
            break;
        node = next;
    }
    for (int i = node->mDepth; i < length; ++i)
    {
        UWORD entry = pattern.mNibbles[i];
        cMIDIMatchBranchNode* child = new cMIDIMatchBranchNode(sMIDIMatchByteListIdentifier::NibbleValue(entry),
                                                               sMIDIMatchByteListIdentifier::IsWildcard(entry), i + 1, node);
        node->AddChild(child);
        node = child;
    }

    sMIDIMatchLeaf* leaf = new sMIDIMatchLeaf;
    leaf->mListener = mListener;
    leaf->mIdentifier = pattern.mIdentifier;
    leaf->mNibbles = pattern.mNibbles;
    node->mLeaves.push_back(leaf);
    for (cMIDIMatchBranchNode* ancestor = node->mParent; ancestor; ancestor = ancestor->mParent)
        ancestor->mDescendantLeaves.push_back(leaf);

    mIdentifiers[pattern.mIdentifier] = std::make_pair(node, leaf);
}

void cMIDIMatchManager::RemoveIdentifier(int identifier)
{
    auto found = mIdentifiers.find(identifier);
    if (found == mIdentifiers.end())
        return;
    cMIDIMatchBranchNode* node = found->second.first;
    sMIDIMatchLeaf* leaf = found->second.second;
    mIdentifiers.erase(found);

    for (cMIDIMatchBranchNode* ancestor = node->mParent; ancestor; ancestor = ancestor->mParent)
        cMIDIMatchBranchNode::RemoveLeafFrom(ancestor->mDescendantLeaves, leaf);
    cMIDIMatchBranchNode::RemoveLeafFrom(node->mLeaves, leaf);

    std::set<const cMIDIMatchBranchNode*> removed;
    while (node != mRoot && node->mLeaves.empty() && node->mChildren.empty())
    {
        cMIDIMatchBranchNode* parent = node->mParent;
        parent->RemoveChild(node);
        removed.insert(node);
        delete node;
        node = parent;
    }

    mActiveMatches.erase(std::remove_if(mActiveMatches.begin(), mActiveMatches.end(),
                                        [&removed](const sActiveMatch& match) { return removed.count(match.mNode) != 0; }),
                         mActiveMatches.end());
    for (sActiveMatch& match : mActiveMatches)
    {
        std::vector<sMIDIMatchLeaf*>& suppressed = match.mSuppressedLeaves;
        suppressed.erase(std::remove_if(suppressed.begin(), suppressed.end(),
                                        [&match](const sMIDIMatchLeaf* l) { return !match.mNode->HasDescendantLeaf(l); }),
                         suppressed.end());
    }
    delete leaf;
}

bool cMIDIMatchManager::IsIdentifierInUse(int identifier) const
{
    return mIdentifiers.find(identifier) != mIdentifiers.end();
}

void cMIDIMatchManager::ProcessByte(UBYTE byte)
{
    // Callbacks wait until the byte is fully stepped, so a listener may change the
    // registered patterns from inside its callback.
    std::vector<sTrigger> triggers;
    StepNibble(static_cast<UBYTE>(byte >> 4), true, triggers);
    StepNibble(static_cast<UBYTE>(byte & 0x0F), false, triggers);
    if (!mListener)
        return;
    for (const sTrigger& trigger : triggers)
        mListener->MIDIMatchTriggered(trigger.mIdentifier, trigger.mBytes);
}

cMIDIMatchManager::sCandidates cMIDIMatchManager::GetCandidates(const cMIDIMatchBranchNode* node, UBYTE nibble)
{
    sCandidates candidates;
    for (cMIDIMatchBranchNode* child : node->mChildren)
    {
        if (!child->Matches(nibble))
            continue;
        candidates.mCompleted.insert(candidates.mCompleted.end(), child->mLeaves.begin(), child->mLeaves.end());
        if (!child->mChildren.empty())
            candidates.mContinuing.push_back(child);
        if (!child->mWildcard)
            break;
    }
    return candidates;
}

void cMIDIMatchManager::StepNibble(UBYTE nibble, bool allowNewStarts, std::vector<sTrigger>& triggers)
{
    std::vector<sActiveMatch> added;
    if (allowNewStarts)
    {
        // Patterns of a single nibble ending right below the root are not matched.
        for (cMIDIMatchBranchNode* start : GetCandidates(mRoot, nibble).mContinuing)
            added.push_back(sActiveMatch{start, {nibble}, {}});
    }

    std::vector<sActiveMatch> copies;
    std::vector<sMIDIMatchLeaf*> fired;
    std::vector<sActiveMatch> continuing;
    for (sActiveMatch& match : mActiveMatches)
    {
        match.mReceivedNibbles.push_back(nibble);
        sCandidates candidates = GetCandidates(match.mNode, nibble);
        for (sMIDIMatchLeaf* leaf : candidates.mCompleted)
        {
            const std::vector<sMIDIMatchLeaf*>& suppressed = match.mSuppressedLeaves;
            if (std::find(suppressed.begin(), suppressed.end(), leaf) != suppressed.end())
                continue;
            sTrigger trigger;
            trigger.mIdentifier = leaf->mIdentifier;
            const std::vector<UBYTE>& received = match.mReceivedNibbles;
            for (size_t i = 0; i < received.size(); i += 2)
            {
                UBYTE low = i + 1 < received.size() ? received[i + 1] : 0;
                trigger.mBytes.push_back(static_cast<unsigned char>(received[i] * 16 + low));
            }
            triggers.push_back(trigger);
            fired.push_back(leaf);
        }
        if (candidates.mContinuing.empty())
            continue;
        for (size_t i = 1; i < candidates.mContinuing.size(); ++i)
        {
            sActiveMatch copy = match;
            copy.mNode = candidates.mContinuing[i];
            copies.push_back(copy);
        }
        match.mNode = candidates.mContinuing.front();
        continuing.push_back(std::move(match));
    }

    mActiveMatches = std::move(continuing);
    mActiveMatches.insert(mActiveMatches.end(), added.begin(), added.end());
    mActiveMatches.insert(mActiveMatches.end(), copies.begin(), copies.end());

    for (sActiveMatch& match : mActiveMatches)
    {
        std::vector<sMIDIMatchLeaf*>& suppressed = match.mSuppressedLeaves;
        suppressed.erase(std::remove_if(suppressed.begin(), suppressed.end(),
                                        [&match](const sMIDIMatchLeaf* l) { return !match.mNode->HasDescendantLeaf(l); }),
                         suppressed.end());
        for (sMIDIMatchLeaf* leaf : fired)
            if (match.mNode->HasDescendantLeaf(leaf) && std::find(suppressed.begin(), suppressed.end(), leaf) == suppressed.end())
                suppressed.push_back(leaf);
    }
}

std::string cMIDIMatchManager::GetNibbleListText(const std::vector<UWORD>& nibbles)
{
    std::string text;
    for (UWORD entry : nibbles)
    {
        if (sMIDIMatchByteListIdentifier::IsWildcard(entry))
        {
            text += '*';
            continue;
        }
        char digit[8];
        std::snprintf(digit, sizeof(digit), "%01X", static_cast<unsigned>(sMIDIMatchByteListIdentifier::NibbleValue(entry)));
        text += digit;
    }
    return text;
}

int cMIDIMatchManager::GetNumberOfNodes() const
{
    std::function<int(const cMIDIMatchBranchNode*)> count = [&count](const cMIDIMatchBranchNode* node) {
        int n = 0;
        for (const cMIDIMatchBranchNode* child : node->mChildren)
            n += 1 + count(child);
        return n;
    };
    return count(mRoot);
}
