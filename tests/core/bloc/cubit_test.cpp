#include "core/bloc/cubit.h"

#include "core/error/error.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tindaro {
namespace {

struct KindOnlyState {
    bool operator==(const KindOnlyState&) const = default;
};

/// A holder of every shared kind plus two of its own, publishing on demand.
class TestCubit
    : public Cubit<UIInitialState, UILoadingState, UIDataLoadedState<int>, UIDataLoadedState<long>,
                   UIDataLoadedState<std::vector<int>>, UIErrorState, KindOnlyState> {
public:
    using Cubit::publish;
};

using State = TestCubit::State;

class Recorder {
public:
    explicit Recorder(const TestCubit& cubit) {
        cubit.listen(&context, [this](const State& state) { states.push_back(state); });
    }
    QObject context;
    std::vector<State> states;
};

TEST(UIStateTest, EqualityIsByKindAndValues) {
    const auto error = std::make_shared<PlainError>("x");
    struct Case {
        const char* name;
        State a;
        State b;
        bool equal;
    };
    const std::vector<Case> cases{
        {"initial", UIInitialState{}, UIInitialState{}, true},
        {"loading same", UILoadingState{true}, UILoadingState{true}, true},
        {"loading differs", UILoadingState{true}, UILoadingState{false}, false},
        {"data equal lists", UIDataLoadedState<std::vector<int>>{{1, 2}},
         UIDataLoadedState<std::vector<int>>{{1, 2}}, true},
        {"data list order", UIDataLoadedState<std::vector<int>>{{1, 2}},
         UIDataLoadedState<std::vector<int>>{{2, 1}}, false},
        {"data of other type", UIDataLoadedState<int>{1}, UIDataLoadedState<long>{1}, false},
        {"error same object", UIErrorState{error}, UIErrorState{error}, true},
        {"error equal text, new object", UIErrorState{error},
         UIErrorState{std::make_shared<PlainError>("x")}, false},
        {"kind only", KindOnlyState{}, KindOnlyState{}, true},
        {"different kinds", KindOnlyState{}, UIInitialState{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name << " (reversed)";
    }
}

TEST(CubitTest, StartsInItsFirstKindAndPublishesEveryStateThatDiffersFromTheCurrentOne) {
    TestCubit cubit;
    EXPECT_TRUE(std::holds_alternative<UIInitialState>(cubit.state()));
    Recorder recorder(cubit);

    cubit.publish(UILoadingState{true});
    cubit.publish(UILoadingState{false});
    cubit.publish(UIDataLoadedState<int>{5});
    cubit.publish(UIDataLoadedState<int>{5});
    cubit.publish(UIInitialState{});

    ASSERT_EQ(recorder.states.size(), 4U);
    EXPECT_EQ(recorder.states[0], State(UILoadingState{true}));
    EXPECT_EQ(recorder.states[1], State(UILoadingState{false}));
    EXPECT_EQ(recorder.states[2], State(UIDataLoadedState<int>{5}));
    EXPECT_EQ(recorder.states[3], State(UIInitialState{}));
    EXPECT_EQ(cubit.state(), State(UIInitialState{}));
}

TEST(CubitTest, EachFailureGetsItsOwnErrorState) {
    TestCubit cubit;
    Recorder recorder(cubit);
    cubit.publish(UIErrorState{std::make_shared<PlainError>("timeout")});
    cubit.publish(UIErrorState{std::make_shared<PlainError>("timeout")});
    EXPECT_EQ(recorder.states.size(), 2U);
}

TEST(CubitTest, AListenerThatPublishesDoesNotChangeWhatTheOthersAreTold) {
    TestCubit cubit;
    QObject context;
    cubit.listen(&context, [&cubit](const State& state) {
        if (std::holds_alternative<UILoadingState>(state)) {
            cubit.publish(UIDataLoadedState<int>{7});
        }
    });
    Recorder later(cubit);

    cubit.publish(UILoadingState{true});

    // Each state as it was published: the nested one first (it was announced inside the
    // first announcement), then the first one, not the nested one a second time.
    ASSERT_EQ(later.states.size(), 2U);
    EXPECT_EQ(later.states[0], State(UIDataLoadedState<int>{7}));
    EXPECT_EQ(later.states[1], State(UILoadingState{true}));
    EXPECT_EQ(cubit.state(), State(UIDataLoadedState<int>{7}));
}

TEST(CubitTest, AListenerIsToldNothingOnceItsContextIsGone) {
    TestCubit cubit;
    int heard = 0;
    auto context = std::make_unique<QObject>();
    cubit.listen(context.get(), [&heard](const State&) { ++heard; });
    cubit.publish(UILoadingState{true});
    context.reset();
    cubit.publish(UILoadingState{false});
    EXPECT_EQ(heard, 1);
}

TEST(CubitTest, AClosedHolderPublishesNothing) {
    TestCubit cubit;
    Recorder recorder(cubit);
    int closedSignals = 0;
    QObject::connect(&cubit, &CubitBase::closed, [&] { ++closedSignals; });

    cubit.close();
    cubit.close();
    EXPECT_FALSE(cubit.publish(UILoadingState{true}));

    EXPECT_TRUE(cubit.isClosed());
    EXPECT_EQ(closedSignals, 1);
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_EQ(cubit.state(), State(UIInitialState{}));
}

}  // namespace
}  // namespace tindaro
