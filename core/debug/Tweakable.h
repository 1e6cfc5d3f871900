// Values that code registers at run time for the debug menu; a boolean one shows up there as a toggle.
#pragma once
#include <memory>
#include <string>
#include <utility>

class Tweakable {
  public:
    explicit Tweakable(std::string name) : m_name(std::move(name)) {}
    virtual ~Tweakable() = default;

    const std::string& GetName() const { return m_name; }
    bool GetVisible() const { return m_visible; }
    bool GetInitialized() const { return m_initialized; }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetInitialized(bool initialized) { m_initialized = initialized; }

  protected:
    std::string m_name;
    bool m_visible = true;
    bool m_initialized = false;
};

template <class T>
class TweakableValue : public Tweakable {
  public:
    TweakableValue(std::string name, T defaultValue)
        : Tweakable(std::move(name)), m_default_value(defaultValue), m_value(defaultValue) {}
    const T& GetDefaultValue() const { return m_default_value; }
    const T& GetValue() const { return m_value; }
    void SetValue(T value) { m_value = std::move(value); }

  protected:
    T m_default_value;
    T m_value;
};

class TweakableBool : public TweakableValue<bool>, public std::enable_shared_from_this<TweakableBool> {
  public:
    TweakableBool(std::string name, bool defaultValue) : TweakableValue<bool>(std::move(name), defaultValue) {}
    // Registers with the scene's tweakable manager the first time only; without one, a later call tries again.
    void SyncToList();
};
