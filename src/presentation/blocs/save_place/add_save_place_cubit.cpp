/*
 * Saves a new place through the use case and publishes the stored place. `saving_` keeps a single
 * save in flight from the tap until the answer arrives.
 */
#include "presentation/blocs/save_place/add_save_place_cubit.h"

#include "core/async/start_detached.h"

namespace tindaro {

AddSavePlaceCubit::AddSavePlaceCubit(std::shared_ptr<AddSavePlaceUseCase> addSavePlaceUseCase)
    : addSavePlaceUseCase_(std::move(addSavePlaceUseCase)) {}

void AddSavePlaceCubit::addSavePlace(AddSavePlaceParams params) {
    // A closed cubit starts nothing, so no coroutine is left to publish to it.
    if (saving_ || isClosed()) {
        return;
    }
    saving_ = true;
    launch(&AddSavePlaceCubit::save, std::move(params));
}

QCoro::Task<> AddSavePlaceCubit::save(std::shared_ptr<AddSavePlaceCubit> self,
                                      AddSavePlaceParams params) {
    auto place = co_await self->addSavePlaceUseCase_->call(std::move(params));
    // Cleared whatever the outcome, so a failed save allows another tap.
    self->saving_ = false;
    if (place.isSuccess() && place.data()) {
        self->publish(UIDataLoadedState<SavePlace>{*place.data()});
    }
}

}  // namespace tindaro
