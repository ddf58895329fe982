#pragma once

#include <memory>

#include "game/events/Trends.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Badges;
class ImageGraphic;
class RectTransform;
class Selectable;
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

// Views of a trend. The schedule keeps no trends in this game, so no screen holds these yet; they show a trend as any
// screen that lists trends would.

using TrendPtr = std::shared_ptr<const Trend>;

/// Hands a trend to every trend view beneath it.
class TrendComposite : public Ombrel::UI::AInformationComposite<TrendPtr> {};

/// The trend's title, "trends.title.{id}".
class TrendTitleComponent : public Component, public Ombrel::UI::IInformationView<TrendPtr> {
public:
    static void Describe(Type<TrendTitleComponent>& type);
    void Show(const TrendPtr& trend) override;

private:
    void OnCreate() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// The chip of the trend's kind, "trend.{type}", tinted with its colour; the chip's parent is laid out again to fit.
class TrendTypeComponent : public Component, public Ombrel::UI::IInformationView<TrendPtr> {
public:
    static void Describe(Type<TrendTypeComponent>& type);
    void Show(const TrendPtr& trend) override;

private:
    void OnCreate() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<ImageGraphic> m_image;
    Handle<RectTransform> m_parent;
};

/// The time the trend has left, redrawn once a second.
class TrendTimeComponent : public Component, public Ombrel::UI::IInformationView<TrendPtr> {
public:
    static void Describe(Type<TrendTimeComponent>& type);
    void Show(const TrendPtr& trend) override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<Ombrel::UI::SmartText> m_text;
    TrendPtr m_trend;
    std::int64_t m_lastSeconds = -1;
};

/// "New" on a trend that the player has not seen.
class TrendBadge : public Component, public Ombrel::UI::IInformationView<TrendPtr> {
public:
    static void Describe(Type<TrendBadge>& type);
    void Show(const TrendPtr& trend) override;

private:
    Handle<Badges> m_badges;
};

/// Starts a photo for the trend, unless every cat is busy, when a callout says so and the button is off.
class TrendDeeplinkButtonComponent : public Component, public Ombrel::UI::IInformationView<TrendPtr> {
public:
    static void Describe(Type<TrendDeeplinkButtonComponent>& type);
    void Show(const TrendPtr& trend) override;
    /// The button's action: the trend becomes the photo's requirement and the spot selection opens; a trend with less
    /// than a second left shows an error instead.
    void DeeplinkTrend();

private:
    Handle<Selectable> m_button;
    Handle<SceneObject> m_noCatsCallout;
    TrendPtr m_trend;
};
