/*
 * A zero-interval timer calls readNext once per idle pass until it returns false; finish drains
 * the rest at once.
 */
#include "ui/widgets/IdleSliceReader.h"

#include <utility>

IdleSliceReader::IdleSliceReader(QObject *parent, std::function<bool()> readNext)
    : QObject(parent), m_readNext(std::move(readNext))
{
    connect(&m_idle, &QTimer::timeout, this, &IdleSliceReader::readOne);
}

void IdleSliceReader::finish()
{
    m_idle.stop();
    while (m_readNext()) {}
}

void IdleSliceReader::readOne()
{
    if (!m_readNext())
        m_idle.stop();
}
