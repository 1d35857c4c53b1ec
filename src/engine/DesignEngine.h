#pragma once

#include "Components.h"
#include "KindTable.h"
#include "common/Warnings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvanta {

// The root object of the design engine: it creates, holds and recalculates
// every component of one design. The root operations are virtual so that
// tests can watch the calls the workspace makes.
class DesignEngine {
public:
    DesignEngine();
    explicit DesignEngine(const KindTable& kinds);
    virtual ~DesignEngine();
    DesignEngine(const DesignEngine&) = delete;
    DesignEngine& operator=(const DesignEngine&) = delete;

    Components& components() { return m_components; }
    const Components& components() const { return m_components; }
    const KindTable& kinds() const { return *m_kinds; }

    // The line scrambler's key: non-empty and the same every time.
    virtual std::string FileLineKey() const;
    // Where the engine writes its advisory messages; nothing in the program
    // depends on what it writes there.
    virtual void SetWarningPanel(WarningSink* panel);
    // Creates a component of the kind under key. False when the engine
    // refuses (unknown kind, missing parent); error 457 when the key is in
    // use. parentKey is "" for the body, profiles and weapon links; fromFile
    // tells that the caller restores the component's properties next.
    virtual bool AddComponent(int16_t datatype, const std::string& key,
                              const std::string& parentKey, int16_t image,
                              const std::string& customDescription, bool fromFile);
    virtual bool CanDeleteComponent(const std::string& key);
    // Told before a deleted component leaves Components: the key leaves
    // every list of the design that names it (at once, or when the open
    // DeletionBatch ends).
    virtual void ComponentDeleted(const std::string& key, int16_t datatype);
    virtual void FinishComponentRestore(const std::string& key);
    virtual void RecalculateVehicle();
    virtual float CalculateTotalPrice();
    virtual void RecalculateRecommendedCrew();
    virtual void SetFormatCode(const std::string& formatCode);

    const std::string& formatCode() const { return m_formatCode; }
    WarningSink* warningPanel() const { return m_warnings; }
    // The body "1_" (the first body added), or nullptr.
    Component* body() const;
    // The wing area of the design as the body's totals last worked it out;
    // the performance profiles read it with the body's other totals, so a
    // recalculation walks the design once, not once per profile.
    double wingArea() const { return m_wingArea; }
    void setWingArea(double area) { m_wingArea = area; }

    // Counts the changes of the design: every member written, every
    // component added or removed. Components note their own.
    uint64_t changeCount() const { return m_changes + m_components.changeCount(); }
    void noteChange() { ++m_changes; }
    // What the rule code works out from many components and keeps until the
    // design next changes, so that its many readers cost one working-out.
    // `tag` is an address the rule code owns; T starts default-made.
    template <typename T> T& kept(const void* tag);

    // Deleting a part with everything below it tells ComponentDeleted of
    // each one. While a batch is open the keys are only noted; they leave
    // the lists together when the outermost batch ends, in one walk over
    // the design instead of one walk per deleted part.
    class DeletionBatch {
    public:
        explicit DeletionBatch(DesignEngine& engine);
        ~DeletionBatch();
        DeletionBatch(const DeletionBatch&) = delete;
        DeletionBatch& operator=(const DeletionBatch&) = delete;

    private:
        DesignEngine& m_engine;
    };

private:
    void registerInBodyLists(const Component& c, const std::string& key);
    void dropFromLists(const EntrySet& keys);
    const std::vector<int>& keyListMembers(const KindDef& kind);

    const KindTable* m_kinds;
    Components m_components;
    WarningSink* m_warnings = nullptr;
    std::string m_formatCode = "standard";
    std::string m_bodyKey;
    double m_wingArea = 0;
    uint64_t m_changes = 0;
    uint64_t m_keptAt = 0;
    std::unordered_map<const void*, std::shared_ptr<void>> m_kept;
    int m_openBatches = 0;
    EntrySet m_deletedKeys;
    // Per kind, the positions of the members a deleted key is dropped from.
    std::unordered_map<const KindDef*, std::vector<int>> m_keyListMembers;
};

template <typename T> T& DesignEngine::kept(const void* tag) {
    if (m_keptAt != changeCount()) {
        m_kept.clear();
        m_keptAt = changeCount();
    }
    std::shared_ptr<void>& entry = m_kept[tag];
    if (!entry)
        entry = std::make_shared<T>();
    return *static_cast<T*>(entry.get());
}

} // namespace corvanta
