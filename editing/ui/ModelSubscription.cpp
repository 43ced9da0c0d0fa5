#include "editing/ui/ModelSubscription.h"

#include <utility>

namespace calyra {

ModelSubscription::ModelSubscription(EditingModel& editingModel, EditingModel::Listener listener)
    : model(editingModel)
    , id(editingModel.addListener(std::move(listener)))
{
}

ModelSubscription::~ModelSubscription()
{
    model.removeListener(id);
}

} // namespace calyra
