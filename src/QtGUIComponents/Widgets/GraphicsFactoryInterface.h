#pragma once

// The drawing side of every styled image: one operation per kind of picture, each taking the
// picture's size and a style text. The project's factory implements it.
class cGraphicsFactoryInterface
{
public:
    virtual ~cGraphicsFactoryInterface() = default;
};

// The drawing factory behind cGraphicsFactory; set by the application before any widget exists.
extern cGraphicsFactoryInterface* gProjectGraphicsFactory;
