/*
 * Ties a listener's registration to this object's lifetime through the ID from addListener; the
 * model must outlive the subscription.
 */
#include "editing/ui/ModelSubscription.h"

#include <utility>

namespace calyra {

ModelSubscription::ModelSubscription(EditingModel& editingModel, EditChanges::Listener listener)
    : model(editingModel)
    , id(editingModel.changes().addListener(std::move(listener)))
{
}

ModelSubscription::~ModelSubscription()
{
    model.changes().removeListener(id);
}

} // namespace calyra
