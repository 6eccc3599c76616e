#pragma once

#include "core/bloc/cubit.h"
#include "domain/usecases/location/get_save_places_use_case.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace tindaro {

/// State holder of the saved-place list: loads the user's saved places, publishing
/// `UILoadingState` on and off and then `UIDataLoadedState` with the list. A failed load
/// publishes nothing more, and the screen shows its empty list.
class ListSavePlaceCubit
    : public Cubit<UIInitialState, UILoadingState, UIDataLoadedState<std::vector<SavePlace>>> {
public:
    explicit ListSavePlaceCubit(std::shared_ptr<GetSavePlacesUseCase> getSavePlacesUseCase);

    void getSavePlaces();

private:
    static QCoro::Task<> load(std::shared_ptr<ListSavePlaceCubit> self);

    std::shared_ptr<GetSavePlacesUseCase> getSavePlacesUseCase_;
};

}  // namespace tindaro
