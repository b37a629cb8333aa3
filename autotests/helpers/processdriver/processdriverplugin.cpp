// Loaded into the real program by Qt (QT_QPA_GENERIC_PLUGINS=orbikandriver) to drive it.

#include "processdriver.h"

#include <QGenericPlugin>

class ProcessDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "orbikandriver.json")

public:
    QObject *create(const QString &, const QString &) override { return new ProcessDriver; }
};

#include "processdriverplugin.moc"
