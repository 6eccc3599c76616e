/*
 * Loads the saved places through the use case, with loading on and off around the call. Only a
 * successful answer with data is published.
 */
#include "presentation/blocs/save_place/list_save_place_cubit.h"

#include "core/async/start_detached.h"

namespace tindaro {

ListSavePlaceCubit::ListSavePlaceCubit(std::shared_ptr<GetSavePlacesUseCase> getSavePlacesUseCase)
    : getSavePlacesUseCase_(std::move(getSavePlacesUseCase)) {}

void ListSavePlaceCubit::getSavePlaces() {
    launch(&ListSavePlaceCubit::load);
}

QCoro::Task<> ListSavePlaceCubit::load(std::shared_ptr<ListSavePlaceCubit> self) {
    self->publish(UILoadingState{true});
    auto places = co_await self->getSavePlacesUseCase_->call();
    self->publish(UILoadingState{false});
    if (places.isSuccess() && places.data()) {
        self->publish(UIDataLoadedState<std::vector<SavePlace>>{*places.data()});
    }
}

}  // namespace tindaro
