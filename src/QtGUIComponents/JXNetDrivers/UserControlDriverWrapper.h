#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cContinuousControllerDriver;
class cExternalControllerManagerBase;
class cJXCCFormat;
class cNetObject;
class cNonLinearContCntrDriver;
class cSortedUWORDTable;
class cUserControl;

// Which driver object a wrapper makes for its control.
enum eUserControlDriverType : int
{
    CC_DELTA = 0,
    CC = 1,
    NON_LINEAR = 2,
    DELAYED_CC_DELTA = 3,
};

// What a screen puts next to each user control it wants on the network: makes and owns the
// control's driver object, forwards the links to the engine and drops the driver as soon as
// the control goes. GUI thread only.
class cUserControlDriverWrapper : public QObject
{
    Q_OBJECT
public:
    // For derived classes that make their driver themselves.
    cUserControlDriverWrapper(QObject* parent, int type);
    cUserControlDriverWrapper(const cJXCCFormat* format, cUserControl* control, const char* name, UWORD minimum,
                              UWORD maximum, bool levelType, cExternalControllerManagerBase* manager, int type);
    // A NON_LINEAR driver over a list of values; the table must outlive the wrapper.
    cUserControlDriverWrapper(const cJXCCFormat* format, cUserControl* control, const char* name,
                              const cSortedUWORDTable* table, cExternalControllerManagerBase* manager);
    ~cUserControlDriverWrapper() override;

    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, bool bidirectional);
    void ReverseLink(const char* destinationPath, UWORD destinationParameter, UBYTE remove, bool bidirectional);
    void LinkRange(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    void ReverseLinkRange(const char* destinationPath, UWORD destinationParameter, UBYTE remove);
    void PostContinuousControllerValue(UWORD value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value);

    UWORD GetMinimum() const;
    UWORD GetMaximum() const;
    cNetObject* GetNetObject() const;
    QObject* GetDriverQObject() const { return mDriverObject; }
    int GetType() const { return mType; }

protected:
    void CreateDriver(const cJXCCFormat* format, cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                      bool levelType, const cSortedUWORDTable* table, cExternalControllerManagerBase* manager);

protected slots:
    virtual void ValueChanged() {}

private slots:
    void UserControlAboutToBeDeleted();

private:
    // Reports the call and returns true when there is no driver to take it.
    bool NoDriver(const char* call) const;
    void DeleteDriver();

    int mType;
    cContinuousControllerDriver* mLinearDriver = nullptr;
    cNonLinearContCntrDriver* mNonLinearDriver = nullptr;
    QObject* mDriverObject = nullptr;
    cUserControl* mControl = nullptr;
};
