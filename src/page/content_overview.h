#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// State of the start screen: how many items of each post type the content database holds.
class ContentOverview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // One map per post type: postType, name, count.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The number of all items, in Bengali digits.
    Q_PROPERTY(QString total READ total NOTIFY changed)
public:
    explicit ContentOverview(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }
    [[nodiscard]] QString total() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> _load();

    bool m_loading = false;
    QString m_error;
    QVariantList m_rows;
    qint64 m_total = 0;
};
