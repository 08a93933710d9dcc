// UI parts, bindings, the screen fade and tweens.
#include "support/EngineFixture.h"

#include "host/Ui.h"

namespace sw::test {
namespace {

using Engine_Ui = EngineFixture;

// A script whose operations are reached by name: `Reflect` registers each name with a lambda that
// changes this object's fields, so a test can read off whether a call arrived and with what
// number.
class Counter : public Script {
 public:
  int presses = 0;
  double last = 0;
  void Reflect(Reflector& r) override {
    r.Op("Press", [this] { ++presses; });
    r.OpNumber("PressWith", [this](double n) { last = n; });
  }
};

TEST_F(Engine_Ui, ButtonPressNeedsActiveEnabledAndInteractable) {
  EmptyScene();
  SceneObject& target = Spawn("Target");
  auto& counter = target.Add<Counter>();
  SceneObject& panel = Spawn("Panel");
  SceneObject& buttonObject = Spawn("Button", &panel);
  auto& button = buttonObject.Add<Button>();
  // Target, script type and operation name together lead to the lambda; "Press" has to match the
  // name registered in `Counter::Reflect`.
  Binding b;
  b.target = Ref<SceneObject>(target);
  b.script = TypeNameOf(typeid(Counter));
  b.method = "Press";
  button.onClick.push_back(b);

  // The rows after the first switch off one condition at a time. "panel inactive" switches off the
  // button's parent, not the button, so it covers activity inherited through the hierarchy.
  struct Row {
    const char* name;
    bool panelActive, enabled, interactable, pressed;
  } rows[] = {
      {"all on", true, true, true, true},
      {"panel inactive", false, true, true, false},
      {"button disabled", true, false, true, false},
      {"not interactable", true, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    panel.SetActive(row.panelActive);
    button.SetEnabled(row.enabled);
    button.interactable = row.interactable;
    // The counter runs on from row to row, so only the difference counts: the first row raises it
    // from 0 to 1, the others must leave it there.
    const int before = counter.presses;
    std::string why;
    EXPECT_EQ(engine().Click(buttonObject, &why), row.pressed) << why;
    EXPECT_EQ(counter.presses - before, row.pressed ? 1 : 0);
    // `why` is new in each row, so a reason left by an earlier refusal cannot satisfy this.
    if (!row.pressed) {
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST_F(Engine_Ui, CallPassesTheArgumentAndReportsUnknownOperations) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  auto& counter = o.Add<Counter>();
  OpArg arg;
  arg.present = arg.isNumber = true;
  arg.number = 3;
  std::string why;
  EXPECT_TRUE(engine().Call(o, counter.TypeName(), "PressWith", arg, &why));
  EXPECT_EQ(counter.last, 3);
  // Two ways to fail: the script exists but has no such operation, then the object has no such
  // script.
  EXPECT_FALSE(engine().Call(o, counter.TypeName(), "Nope", arg, &why));
  EXPECT_FALSE(engine().Call(o, "Missing", "Press", arg, &why));
}

TEST_F(Engine_Ui, ImageFillAndSliderValueAreClamped) {
  EmptyScene();
  auto& image = Spawn("I").Add<Image>();
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  auto& slider = Spawn("S").Add<Slider>();
  slider.SetValue(2);
  EXPECT_EQ(slider.Value(), 1.0f);
  // A binding sets it the same way; one without a number leaves it.
  OpArg arg;
  // From 1, set above, the -3 ends at the lower bound, 0.
  arg.present = arg.isNumber = true;
  arg.number = -3;
  std::string why;
  ASSERT_TRUE(engine().Call(slider.Owner(), "Slider", "SetValue", arg, &why)) << why;
  EXPECT_EQ(slider.Value(), 0.0f);
  // An argument that is present but not a number still counts as a successful call; only the value
  // stays as it was.
  OpArg text;
  text.present = true;
  text.text = "up";
  ASSERT_TRUE(engine().Call(slider.Owner(), "Slider", "SetValue", text, &why)) << why;
  EXPECT_EQ(slider.Value(), 0.0f);
}

TEST_F(Engine_Ui, ScreenFadePhasesFollowScaledTime) {
  EmptyScene();
  // Timeline in scaled seconds: in until 1, hold until 2, out until 3. The phase checks fall at
  // 1.5, 2.5 and 3.5, half a second from a change, so frame rounding cannot tip them.
  host().Fade().Start(1, 1, 1);
  EXPECT_EQ(host().Fade().CurrentPhase(), ScreenFade::Phase::In);
  AdvanceSeconds(0.5);
  EXPECT_NEAR(host().Fade().Alpha(), 0.5f, 0.02f);
  AdvanceSeconds(1.0);
  EXPECT_EQ(host().Fade().CurrentPhase(), ScreenFade::Phase::Hold);
  EXPECT_EQ(host().Fade().Alpha(), 1.0f);
  engine().SetTimeScale(0);
  // Five seconds would outlast both hold and out if the fade ran on unscaled time.
  AdvanceSeconds(5);
  EXPECT_EQ(host().Fade().CurrentPhase(), ScreenFade::Phase::Hold);
  engine().SetTimeScale(1);
  AdvanceSeconds(1.0);
  EXPECT_EQ(host().Fade().CurrentPhase(), ScreenFade::Phase::Out);
  AdvanceSeconds(1.0);
  EXPECT_EQ(host().Fade().CurrentPhase(), ScreenFade::Phase::Idle);
  EXPECT_EQ(host().Fade().Alpha(), 0.0f);
}

TEST_F(Engine_Ui, TweenReachesItsTargetAndChainsFromItsCompletion) {
  EmptyScene();
  SceneObject& o = Spawn("O");
  bool second = false;
  // The second move is started inside the first one's completion and begins where that one ended,
  // at z = 1.
  host().Tween().MoveLocal(o, {0, 0, 1}, 1, [&] {
    host().Tween().MoveLocal(o, {0, 0, 3}, 1, [&] { second = true; });
  });
  AdvanceSeconds(0.5);
  // Halfway through, a linear move would read 0.5; easing out gives 1 - (1 - 0.5)² = 0.75.
  EXPECT_NEAR(o.LocalPosition().z, 0.75f, 0.03f) << "eased out";
  AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(o.LocalPosition().z, 1.0f);
  // Slightly more than the second move's one second, as slack for the frame in which it starts.
  AdvanceSeconds(1.05);
  EXPECT_FLOAT_EQ(o.LocalPosition().z, 3.0f);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace sw::test
