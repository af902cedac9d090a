#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/qml/QQmlObjectListModel.h"

#include <QList>
#include <QMap>
#include <QObject>

class cIOPortCardType;
class cUnitType;
class cVQ32Card;

// The one place that reads and writes the offline setup: rack and surface models, their
// option cards and the VQ32 expanders. A change of models or cards restarts the life so
// the system is rebuilt to match.
class cOfflineSystemManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* coreBoxTypes READ coreBoxTypes CONSTANT)
    Q_PROPERTY(int currentCoreBoxType READ currentCoreBoxType NOTIFY currentCoreBoxTypeChanged)
    Q_PROPERTY(QObject* surfaceTypes READ surfaceTypes CONSTANT)
    Q_PROPERTY(int currentSurfaceType READ currentSurfaceType NOTIFY currentSurfaceTypeChanged)
    Q_PROPERTY(QObject* ioPortCardTypes READ ioPortCardTypes CONSTANT)
    Q_PROPERTY(QObject* vq32CardTypes READ vq32CardTypes CONSTANT)
    Q_PROPERTY(bool showInitialSetup READ showInitialSetup WRITE setShowInitialSetup NOTIFY showInitialSetupChanged)
public:
    static constexpr int NUMBER_OF_OPTION_CARD_PORTS = 5;
    static constexpr int NUMBER_OF_VQ32_PORTS = 3;
    static constexpr int NUMBER_OF_VQ32_SLOTS = 4;
    static constexpr UBYTE NO_OPTION_CARD = 63;
    static constexpr UBYTE EMPTY_VQ32_SLOT = 0;

    explicit cOfflineSystemManager(QObject* parent = nullptr);
    ~cOfflineSystemManager() override;

    QObject* coreBoxTypes() const { return mCoreboxTypes; }
    int currentCoreBoxType() const { return mCurrentCoreboxType; }
    QObject* surfaceTypes() const { return mSurfaceTypes; }
    int currentSurfaceType() const { return mCurrentSurfaceType; }
    QObject* ioPortCardTypes() const { return mIOPortCardTypes; }
    QObject* vq32CardTypes() const { return mVQ32CardTypes; }
    bool showInitialSetup() const;

    Q_INVOKABLE void setBasicOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, bool ShowDialogOnStartup);
    Q_INVOKABLE void setOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, cIOPortCardType* IOPortCard1,
                                     cIOPortCardType* IOPortCard2, cIOPortCardType* IOPortCard3,
                                     cIOPortCardType* IOPortCard4, cIOPortCardType* IOPortCard5);
    Q_INVOKABLE void setVQ32Setup(int Port, bool Connected, cVQ32Card* Card1, cVQ32Card* Card2, cVQ32Card* Card3,
                                  cVQ32Card* Card4);

    int GetCoreboxUnitType() const { return mCoreboxUnitType; }
    int GetSurfaceUnitType() const { return mSurfaceUnitType; }
    QList<UBYTE> GetOfflineOptionCards() const;
    void ApplyOfflineSetup(int CoreboxUnitType, int SurfaceUnitType, QList<UBYTE> cards);

public slots:
    int currentOptionCardIndex(int Slot) const;
    bool currentVQ32Connected(int Port) const;
    int currentVQ32CardIndex(int Port, int Slot) const;
    void setShowInitialSetup(bool showInitialSetup);

signals:
    void setupSelected();
    void currentCoreBoxTypeChanged(int currentCoreBoxType);
    void currentSurfaceTypeChanged(int currentSurfaceType);
    void showInitialSetupChanged(bool showInitialSetup);

private:
    void ReadCurrentCoreboxType();
    void ReadCurrentSurfaceType();
    void ReadOptionCards();
    void ReadVQ32Setup();
    int FindCardIndex(int ident) const;
    int FindVQ32CardIndex(int ident) const;

    QQmlObjectListModel<cUnitType>* mSurfaceTypes;
    QQmlObjectListModel<cUnitType>* mCoreboxTypes;
    QQmlObjectListModel<cIOPortCardType>* mIOPortCardTypes;
    QQmlObjectListModel<cVQ32Card>* mVQ32CardTypes;

    int mCoreboxUnitType = 0;
    int mCurrentCoreboxType = -1;
    int mSurfaceUnitType = 0;
    int mCurrentSurfaceType = -1;
    QList<int> mOptionCardIndices;
    QList<bool> mVQ32Connected;
    QMap<int, QList<int>> mVQ32CardIndices;
};
