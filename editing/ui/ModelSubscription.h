#pragma once

#include "editing/EditingModel.h"

namespace calyra {

// A view's listening to the editing model for as long as the view lives: the
// listener is added on construction and removed on destruction, so the model
// never calls a view that has gone.
class ModelSubscription {
public:
    ModelSubscription(EditingModel& model, EditChanges::Listener listener);
    ~ModelSubscription();

    ModelSubscription(const ModelSubscription&) = delete;
    ModelSubscription& operator=(const ModelSubscription&) = delete;

private:
    EditingModel& model;
    EditChanges::ListenerId id;
};

} // namespace calyra
