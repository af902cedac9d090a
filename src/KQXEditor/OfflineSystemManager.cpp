#include "KQXEditor/OfflineSystemManager.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "KQXCommon/TouchScreen/SurfaceDiscovery.h"
#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/IOPortCardType.h"
#include "KQXEditor/UnitType.h"
#include "KQXEditor/VQ32Card.h"

#include <QFileInfo>
#include <QStringList>

namespace
{
constexpr int kDefaultCoreboxType = UNIT_TYPE_VN64;
constexpr int kDefaultSurfaceType = UNIT_TYPE_Q2400;
constexpr int kCoreboxPorts = 3;
constexpr int kSurfacePorts = 2;

struct sCardEntry
{
    int mIdent;
    const char* mName;
};
const sCardEntry kIOPortCards[] = {
    {63, "None"},     {3, "Zelna"},         {4, "MADI"},
    {2, "Ethersound"}, {8, "Ethersound V1"}, {11, "Dante"},
    {14, "Waves 2"},  {15, "Waves"},        {17, "Vexalink"},
    {18, "Waves 3"},  {25, "Lumalink"},     {28, "AES XLR 0 In 5 Out"},
    {29, "AES XLR 1 In 4 Out"}, {30, "AES XLR 2 In 3 Out"}, {31, "AES XLR 3 In 2 Out"},
    {26, "crestMADI"}, {27, "VQ Link"},
};
const sCardEntry kVQ32Cards[] = {
    {0, "Empty"}, {3, "Digital In"}, {4, "Digital Out"}, {1, "Analogue In"}, {2, "Analogue Out"},
};

QString ConnectedKey(int port)
{
    return SETTINGS_KEY_VQ32_CONNECTED.arg(port);
}

QString SlotKey(int port, int slot)
{
    return SETTINGS_KEY_VQ32_SLOT_CARD_ID.arg(port).arg(slot);
}

QString CardText(UBYTE ident)
{
    return QString::number(ident, 16);
}

QStringList DefaultCardList(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("0");
    return list;
}

// The last entry of the list with that type; -1 when none.
template <typename T, typename Getter> int FindFromEnd(const QQmlObjectListModel<T>* model, int value, Getter get)
{
    for (int i = model->count() - 1; i >= 0; --i)
        if (get(model->itemAt(i)) == value)
            return i;
    return -1;
}
} // namespace

cOfflineSystemManager::cOfflineSystemManager(QObject* parent)
    : QObject(parent)
    , mSurfaceTypes(new QQmlObjectListModel<cUnitType>(this))
    , mCoreboxTypes(new QQmlObjectListModel<cUnitType>(this))
    , mIOPortCardTypes(new QQmlObjectListModel<cIOPortCardType>(this))
    , mVQ32CardTypes(new QQmlObjectListModel<cVQ32Card>(this))
{
    for (int type : {9, 10, 11, 12, 13, 14})
        mSurfaceTypes->append(new cUnitType(type, mSurfaceTypes));
    for (int type : {7, 1, 2, 3, 4, 5, 6})
        mCoreboxTypes->append(new cUnitType(type, mCoreboxTypes));
    for (const sCardEntry& card : kIOPortCards)
        mIOPortCardTypes->append(new cIOPortCardType(card.mIdent, QString::fromLatin1(card.mName), mIOPortCardTypes));
    if (QFileInfo::exists(cFileLocations::DataFilesPath() + QStringLiteral("AllowNewOptionCards")))
        mIOPortCardTypes->append(new cIOPortCardType(27, QStringLiteral("VQLink"), mIOPortCardTypes));
    for (const sCardEntry& card : kVQ32Cards)
        mVQ32CardTypes->append(new cVQ32Card(card.mIdent, QString::fromLatin1(card.mName), mVQ32CardTypes));

    for (int i = 0; i < NUMBER_OF_OPTION_CARD_PORTS; ++i)
        mOptionCardIndices << 0;
    for (int port = 0; port < NUMBER_OF_VQ32_PORTS; ++port)
    {
        mVQ32Connected << false;
        mVQ32CardIndices.insert(port, QList<int>{0, 0, 0, 0});
    }

    ReadCurrentCoreboxType();
    ReadCurrentSurfaceType();
    ReadOptionCards();
    ReadVQ32Setup();
}

cOfflineSystemManager::~cOfflineSystemManager() = default;

bool cOfflineSystemManager::showInitialSetup() const
{
    cProgramSettings settings;
    return settings.value(SETTINGS_KEY_SHOW_INITIAL_SETUP, true).toBool();
}

void cOfflineSystemManager::setShowInitialSetup(bool showInitialSetup)
{
    {
        cProgramSettings settings;
        settings.setValue(SETTINGS_KEY_SHOW_INITIAL_SETUP, showInitialSetup);
    }
    emit showInitialSetupChanged(showInitialSetup);
}

int cOfflineSystemManager::currentOptionCardIndex(int Slot) const
{
    if (Slot < 1 || Slot > mOptionCardIndices.count())
        return -1;
    return mOptionCardIndices.at(Slot - 1);
}

bool cOfflineSystemManager::currentVQ32Connected(int Port) const
{
    if (Port < 0 || Port >= mVQ32Connected.count())
        return false;
    return mVQ32Connected.at(Port);
}

int cOfflineSystemManager::currentVQ32CardIndex(int Port, int Slot) const
{
    const auto it = mVQ32CardIndices.constFind(Port);
    if (it == mVQ32CardIndices.constEnd() || Slot < 0 || Slot >= it->count())
        return -1;
    return it->at(Slot);
}

int cOfflineSystemManager::FindCardIndex(int ident) const
{
    return FindFromEnd(mIOPortCardTypes, ident, [](const cIOPortCardType* card) { return card->ident(); });
}

int cOfflineSystemManager::FindVQ32CardIndex(int ident) const
{
    return FindFromEnd(mVQ32CardTypes, ident, [](const cVQ32Card* card) { return card->ident(); });
}

void cOfflineSystemManager::ReadCurrentCoreboxType()
{
    cProgramSettings settings;
    mCoreboxUnitType = settings.value(SETTINGS_KEY_COREBOX_ID, kDefaultCoreboxType).toInt();
    mCurrentCoreboxType = FindFromEnd(mCoreboxTypes, mCoreboxUnitType, [](const cUnitType* t) { return t->type(); });
    emit currentCoreBoxTypeChanged(mCurrentCoreboxType);
}

void cOfflineSystemManager::ReadCurrentSurfaceType()
{
    cProgramSettings settings;
    mSurfaceUnitType = settings.value(SETTINGS_KEY_CONSOLE_ID, kDefaultSurfaceType).toInt();
    mCurrentSurfaceType = FindFromEnd(mSurfaceTypes, mSurfaceUnitType, [](const cUnitType* t) { return t->type(); });
    emit currentSurfaceTypeChanged(mCurrentSurfaceType);
}

void cOfflineSystemManager::ReadOptionCards()
{
    cProgramSettings settings;
    // Each side's list is read to its own length, so a short or long list written by hand
    // cannot shift the surface's cards onto rack ports.
    const QStringList corebox = settings.value(SETTINGS_KEY_COREBOX_OPTION_CARDS, DefaultCardList(kCoreboxPorts)).toStringList();
    const QStringList surface = settings.value(SETTINGS_KEY_SURFACE_OPTION_CARDS, DefaultCardList(kSurfacePorts)).toStringList();
    for (int port = 0; port < NUMBER_OF_OPTION_CARD_PORTS; ++port)
    {
        const bool rackPort = port < kCoreboxPorts;
        const QStringList& list = rackPort ? corebox : surface;
        const int entry = rackPort ? port : port - kCoreboxPorts;
        if (entry >= list.count())
        {
            mOptionCardIndices[port] = -1; // missing: no card
            continue;
        }
        bool ok = false;
        const uint value = list.at(entry).toUInt(&ok, 16);
        mOptionCardIndices[port] = FindCardIndex(ok ? static_cast<int>(value & 0xFF) : 0);
    }
}

void cOfflineSystemManager::ReadVQ32Setup()
{
    cProgramSettings settings;
    for (int port = 0; port < NUMBER_OF_VQ32_PORTS; ++port)
    {
        mVQ32Connected[port] = settings.value(ConnectedKey(port), false).toBool();
        QList<int>& slotIndices = mVQ32CardIndices[port];
        for (int slot = 0; slot < NUMBER_OF_VQ32_SLOTS; ++slot)
        {
            const uint ident = settings.value(SlotKey(port, slot), 0).toUInt();
            slotIndices[slot] = FindVQ32CardIndex(static_cast<int>(ident & 0xFF));
        }
    }
}

QList<UBYTE> cOfflineSystemManager::GetOfflineOptionCards() const
{
    QList<UBYTE> cards;
    for (int index : mOptionCardIndices)
    {
        const cIOPortCardType* card = mIOPortCardTypes->itemAt(index);
        cards << static_cast<UBYTE>(card != nullptr ? card->ident() : 0);
    }
    return cards;
}

void cOfflineSystemManager::setBasicOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, bool ShowDialogOnStartup)
{
    {
        cProgramSettings settings;
        settings.setValue(SETTINGS_KEY_COREBOX_ID, CoreboxUnitType);
        settings.setValue(SETTINGS_KEY_CONSOLE_ID, SurfaceUnitType);
        settings.setValue(SETTINGS_KEY_SHOW_INITIAL_SETUP, ShowDialogOnStartup);
    }
    ReadCurrentCoreboxType();
    ReadCurrentSurfaceType();
    emit setupSelected();
}

void cOfflineSystemManager::setOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, cIOPortCardType* IOPortCard1,
                                            cIOPortCardType* IOPortCard2, cIOPortCardType* IOPortCard3,
                                            cIOPortCardType* IOPortCard4, cIOPortCardType* IOPortCard5)
{
    QList<UBYTE> cards;
    // A combo box without a current entry gives no card.
    for (const cIOPortCardType* card : {IOPortCard1, IOPortCard2, IOPortCard3, IOPortCard4, IOPortCard5})
        cards << static_cast<UBYTE>(card != nullptr ? card->ident() : NO_OPTION_CARD);
    ApplyOfflineSetup(CoreboxUnitType, SurfaceUnitType, cards);
}

void cOfflineSystemManager::ApplyOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, QList<UBYTE> cards)
{
    while (cards.count() < NUMBER_OF_OPTION_CARD_PORTS)
        cards << NO_OPTION_CARD;
    if (IsCompactCorebox(CoreboxUnitType))
    {
        cards[1] = NO_OPTION_CARD;
        cards[2] = NO_OPTION_CARD;
    }
    if (IsCompactSurface(SurfaceUnitType))
        cards[4] = NO_OPTION_CARD;
    {
        cProgramSettings settings;
        settings.setValue(SETTINGS_KEY_COREBOX_ID, CoreboxUnitType);
        settings.setValue(SETTINGS_KEY_CONSOLE_ID, SurfaceUnitType);
        settings.setValue(SETTINGS_KEY_COREBOX_OPTION_CARDS, QStringList{CardText(cards[0]), CardText(cards[1]), CardText(cards[2])});
        settings.setValue(SETTINGS_KEY_SURFACE_OPTION_CARDS, QStringList{CardText(cards[3]), CardText(cards[4])});
    }
    ReadCurrentCoreboxType();
    ReadCurrentSurfaceType();
    cApplicationLauncher::RequestRestart();
}

void cOfflineSystemManager::setVQ32Setup(int Port, bool Connected, cVQ32Card* Card1, cVQ32Card* Card2,
                                         cVQ32Card* Card3, cVQ32Card* Card4)
{
    if (Port < 0 || Port >= NUMBER_OF_VQ32_PORTS)
    {
        LogError(JX_HERE, "VQ32 port %d out of range", Port);
        return;
    }
    {
        cProgramSettings settings;
        settings.setValue(ConnectedKey(Port), Connected);
        int slot = 0;
        for (const cVQ32Card* card : {Card1, Card2, Card3, Card4})
        {
            const UBYTE ident = card != nullptr ? static_cast<UBYTE>(card->ident()) : EMPTY_VQ32_SLOT;
            settings.setValue(SlotKey(Port, slot++), static_cast<uint>(ident));
        }
    }
    if (Port < 2)
    {
        if (cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
            rack->SendVQ32SetupChanged(static_cast<UBYTE>(Port));
    }
    else if (cSurfaceDiscoveryObject* surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject())
    {
        surface->SendVQ32SetupChanged(0); // the surface has one expander port
    }
    ReadVQ32Setup();
}
