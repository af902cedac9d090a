#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QThread>

cMeterWidgetBase::cMeterWidgetBase(QWidget* parent) : cSquishableWidget(parent)
{
    mSetUp = false;
}

cMeterWidgetBase::~cMeterWidgetBase()
{
    emit AboutToBeDeleted();
}

void cMeterWidgetBase::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

void cMeterWidgetBase::SetControlName(const char* name)
{
    const QString text = QString::fromLatin1(name != nullptr ? name : "");
    // Drivers name their meter from the syscall thread; the object name belongs to the GUI
    // thread, so the naming is queued there (and dropped if the widget goes first).
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(
            this, [this, text]() { SetSquishName(text); }, Qt::QueuedConnection);
        return;
    }
    SetSquishName(text);
}
