#ifndef VEK_MODEL_SCENARIO_DETAIL_FIELDNOTIFIER_H
#define VEK_MODEL_SCENARIO_DETAIL_FIELDNOTIFIER_H

// A notifier whose announcement is a field of its owner's record itself, not
// a copy: an observer told at once receives a reference to the field, and a
// held announcement reads the field when it fires, so that its observers see
// the value stored by then. The held entry refers to the record weakly and is
// dropped when the record is gone.

#include <algorithm>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vek/db/notify.h>

namespace vek {
namespace db {
namespace detail {

template <class T>
class CFieldNotifier : public CNotifier<T> {
public:
    // The manager outlives the notifier.
    explicit CFieldNotifier(CNotifyManager& manager) : CNotifier<T>(manager), m_manager(&manager) {}

    // Tells each observer registered now, in registration order, as the
    // manager's mode says (read afresh for each); field aliases the record
    // that holds both the field and this notifier, which it keeps alive
    // meanwhile. An observer unregistered or destroyed before its turn is not told.
    void Notify(boost::shared_ptr<T const> const& field)
    {
        boost::shared_ptr<CFieldNotifier> const self(field, this);
        std::vector<CObserver<T>*> const observers(this->begin(), this->end());
        for (CObserver<T>* observer : observers) {
            if (!Registered(observer))
                continue;
            int const mode = m_manager->GetWorkingMode();
            if (mode == CNotifyManager::eImmediate)
                observer->notify(*field);
            else if (mode == CNotifyManager::eHold && observer->mayBeHeld())
                m_manager->AddHoldedNotify(boost::make_shared<CHeld>(field, self));
            else if (mode == CNotifyManager::eHold || !observer->mayBeSkipped())
                observer->notify(*field);
        }
    }

private:
    // Fires through the notifier with the field as it is then.
    class CHeld : public CNotifyManager::IHoldedNotify {
    public:
        CHeld(boost::shared_ptr<T const> const& field, boost::shared_ptr<CFieldNotifier> const& notifier)
            : m_field(field), m_notifier(notifier)
        {
        }
        void fire() override
        {
            boost::shared_ptr<T const> const field = m_field.lock();
            boost::shared_ptr<CFieldNotifier> const notifier = m_notifier.lock();
            if (field && notifier)
                notifier->Notify(field);
        }
        // An equal value now, announced by this kind of notifier or by a plain one.
        bool IsSame(CNotifyManager::IHoldedNotify const& other) const override
        {
            boost::shared_ptr<T const> const field = m_field.lock();
            if (!field)
                return false;
            if (auto const* o = dynamic_cast<CHeld const*>(&other)) {
                boost::shared_ptr<T const> const otherField = o->m_field.lock();
                return otherField && *otherField == *field;
            }
            if (auto const* o = dynamic_cast<typename CNotifier<T>::CHoldedNotify const*>(&other))
                return o->GetObject() == *field;
            return false;
        }
        // The value changes while held, so no hash stays valid: 0, unknown.
        std::size_t HashValue() const override { return 0; }

    private:
        boost::weak_ptr<T const> m_field;
        boost::weak_ptr<CFieldNotifier> m_notifier;
    };

    bool Registered(CObserver<T>* observer) const
    {
        return std::find(this->begin(), this->end(), observer) != this->end();
    }

    CNotifyManager* m_manager;
};

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
