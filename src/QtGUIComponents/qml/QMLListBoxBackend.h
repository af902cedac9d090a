#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/qml/QMLUserControl.h"
#include "QtGUIComponents/qml/QQmlVariantListModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class cQtSignalSlotListBoxDriver;

// The back end of one QML selection list: owns the driver that maps list indices to the
// values of a switch net object and the entries' descriptions for QML to show. The screen's
// encoder turns it through the driver's delta parameter.
class cQMLListBoxBackend : public cQMLUserControl
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QQmlVariantListModel* descriptions READ descriptions CONSTANT)
    Q_PROPERTY(QString currentDescription READ currentDescription NOTIFY currentDescriptionChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    cQMLListBoxBackend(const char* netObjectName, const QStringList& descriptions, const QList<UBYTE>& values,
                       const cControlData& controlData, QObject* parent = nullptr);
    ~cQMLListBoxBackend() override;

    int currentIndex() const;
    QQmlVariantListModel* descriptions() const { return mDescriptions; }
    // Empty while the value is not in the list; an index beyond the descriptions is reported.
    QString currentDescription() const;
    int value() const;

    cQtSignalSlotListBoxDriver* GetDriver() const { return mDriver; }

    // source <-> the driver's switch value.
    void AddSourceLink(const char* sourcePath, UWORD sourceParameter, bool remove, bool sync);
    // Silent: the caller fills the list before QML looks at it.
    void AddEntry(UBYTE value, const QString& description);
    void ClearEntries();

signals:
    void currentIndexChanged(int arg);
    void currentDescriptionChanged(QString arg);
    void valueChanged(UBYTE arg);

public slots:
    void requestToggleExternalControl();
    void requestDisconnectExternalControl();
    void setCurrentIndex(int arg);
    void setValue(UBYTE arg);

private slots:
    void driverValueChanged();

private:
    cQtSignalSlotListBoxDriver* mDriver;
    QQmlVariantListModel* mDescriptions;
};
