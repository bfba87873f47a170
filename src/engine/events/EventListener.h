#pragma once
#include <any>
#include <functional>
#include <memory>
#include <type_traits>

namespace vantrel {

class Event;

// A callable with identity: what addEventListener registers and removeEventListener removes.
//
// - Built from a callable (a lambda, a std::function, a function pointer) taking (Event*), () or
//   (Event*, const std::any& data): every construction is a fresh identity; copies share it, so keep
//   the handle that addEventListener returns to remove the listener later.
// - Built from (object, member function): the identity is the pair, so the same pair built twice is
//   the same listener: `removeEventListener(type, EventListener(this, &Room::onTouch))` works.
// - Built from (shared_ptr, member function): the same identity as the raw pair, but the object is held
//   weakly: once it is gone the call does nothing.
//
// Copying a listener copies a reference (no allocation), so dispatching stays allocation-free.
class EventListener {
public:
    EventListener() = default;

    template <class F,
              std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventListener> &&
                                   (std::is_invocable_v<F&, Event*> || std::is_invocable_v<F&> ||
                                    std::is_invocable_v<F&, Event*, const std::any&>),
                               int> = 0>
    EventListener(F&& fn) : mImpl(std::make_shared<FunctionImpl<std::decay_t<F>>>(std::forward<F>(fn))) {}

    template <class T, class U, std::enable_if_t<std::is_base_of_v<U, T>, int> = 0>
    EventListener(T* object, void (U::*member)(Event*))
        : mImpl(std::make_shared<MemberImpl<U, void (U::*)(Event*)>>(static_cast<U*>(object), member)) {}

    template <class T, class U, std::enable_if_t<std::is_base_of_v<U, T>, int> = 0>
    EventListener(T* object, void (U::*member)())
        : mImpl(std::make_shared<MemberImpl<U, void (U::*)()>>(static_cast<U*>(object), member)) {}

    template <class T, class U, std::enable_if_t<std::is_base_of_v<U, T>, int> = 0>
    EventListener(const std::shared_ptr<T>& object, void (U::*member)(Event*))
        : mImpl(std::make_shared<WeakMemberImpl<U, void (U::*)(Event*)>>(std::static_pointer_cast<U>(object), member)) {}

    template <class T, class U, std::enable_if_t<std::is_base_of_v<U, T>, int> = 0>
    EventListener(const std::shared_ptr<T>& object, void (U::*member)())
        : mImpl(std::make_shared<WeakMemberImpl<U, void (U::*)()>>(std::static_pointer_cast<U>(object), member)) {}

    // Calls the listener with as many of (event, data) as it takes. An empty listener does nothing.
    void operator()(Event* event) const {
        if (mImpl) mImpl->call(event);
    }
    bool operator==(const EventListener& other) const {
        if (mImpl == other.mImpl) return true;
        if (!mImpl || !other.mImpl) return false;
        return mImpl->same(*other.mImpl);
    }
    bool operator!=(const EventListener& other) const { return !(*this == other); }
    explicit operator bool() const { return mImpl != nullptr; }

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual void call(Event* event) const = 0;
        // Identity: by default the object itself (copies share it).
        virtual bool same(const Impl& other) const { return this == &other; }
    };

    static const std::any& dataOf(Event* event);

    template <class F>
    struct FunctionImpl final : Impl {
        template <class G>
        explicit FunctionImpl(G&& g) : fn(std::forward<G>(g)) {}
        void call(Event* event) const override {
            if constexpr (std::is_invocable_v<F&, Event*>) fn(event);
            else if constexpr (std::is_invocable_v<F&>) fn();
            else fn(event, dataOf(event));
        }
        mutable F fn;
    };

    // The (object, member) key that raw and weak member listeners share.
    template <class U, class M>
    struct MemberKey : Impl {
        MemberKey(U* o, M m) : object(o), member(m) {}
        bool same(const Impl& other) const override {
            auto* key = dynamic_cast<const MemberKey*>(&other);
            return key && key->object == object && key->member == member;
        }
        static void invoke(U* o, M m, Event* event) {
            if constexpr (std::is_invocable_v<M, U*, Event*>) (o->*m)(event);
            else (o->*m)();
        }
        U* object;
        M member;
    };

    template <class U, class M>
    struct MemberImpl final : MemberKey<U, M> {
        using MemberKey<U, M>::MemberKey;
        void call(Event* event) const override { MemberKey<U, M>::invoke(this->object, this->member, event); }
    };

    template <class U, class M>
    struct WeakMemberImpl final : MemberKey<U, M> {
        WeakMemberImpl(const std::shared_ptr<U>& o, M m) : MemberKey<U, M>(o.get(), m), weak(o) {}
        void call(Event* event) const override {
            if (auto locked = weak.lock()) MemberKey<U, M>::invoke(locked.get(), this->member, event);
        }
        std::weak_ptr<U> weak;
    };

    std::shared_ptr<const Impl> mImpl;
};

} // namespace vantrel
