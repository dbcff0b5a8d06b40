/*
 * Holds the loading flag and wraps row replacement in a model reset, signalling only a real change
 * of either value.
 */
#include "components/loading_list_model.h"

void LoadingListModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void LoadingListModel::resetRows(const std::function<void()> &replace)
{
    const int before = count();
    beginResetModel();
    replace();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}
