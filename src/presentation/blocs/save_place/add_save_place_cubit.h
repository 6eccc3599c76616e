#pragma once

#include "core/bloc/cubit.h"
#include "domain/usecases/location/add_save_place_use_case.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace tindaro {

/// State holder of the add-saved-place screen: saves a new place and publishes
/// `UIDataLoadedState` with the place as the server stored it. It shows no loading state,
/// and a failed save publishes nothing: the screen stays as it was, ready for another try.
/// One save at a time: a second tap while a save runs would store the place twice.
class AddSavePlaceCubit : public Cubit<UIInitialState, UIDataLoadedState<SavePlace>> {
public:
    explicit AddSavePlaceCubit(std::shared_ptr<AddSavePlaceUseCase> addSavePlaceUseCase);

    /// Ignored while a save runs.
    void addSavePlace(AddSavePlaceParams params);
    bool isSaving() const { return saving_; }

private:
    static QCoro::Task<> save(std::shared_ptr<AddSavePlaceCubit> self, AddSavePlaceParams params);

    std::shared_ptr<AddSavePlaceUseCase> addSavePlaceUseCase_;
    bool saving_ = false;
};

}  // namespace tindaro
