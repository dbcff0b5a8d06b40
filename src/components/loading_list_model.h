#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A list model whose rows a screen replaces whole with each load: `loading` while a load runs
// (the old rows stay until the new ones are there) and `count`, for the views and their tests.
class LoadingListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the list models that screens load")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] bool loading() const { return m_loading; }
    void setLoading(bool on);
    [[nodiscard]] int count() const { return rowCount(); }

Q_SIGNALS:
    void loadingChanged();
    void countChanged();

protected:
    // Replaces every row by `replace`, as one reset of the model.
    void resetRows(const std::function<void()> &replace);

private:
    bool m_loading = false;
};
